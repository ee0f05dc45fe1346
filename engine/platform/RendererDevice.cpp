// GL_RENDERER, or the Direct3D adapter's description, of the renderer SDL made. Windows' headers
// stay in this file: their macros (DELETE, ...) would clash with names elsewhere.
#include "engine/platform/RendererDevice.h"

#include <SDL_opengl.h>

#include <string_view>

#ifdef _WIN32
#include <d3d11.h>
#include <d3d9.h>
#endif

namespace flx::platform {

std::string rendererDevice(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return {};
  const std::string_view name = info.name;
  if (name.rfind("opengl", 0) == 0) {
    // SDL's GL renderers leave their context current once made.
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* device = getString ? getString(GL_RENDERER) : nullptr;
    return device ? reinterpret_cast<const char*>(device) : "";
  }
#ifdef _WIN32
  std::string description;
  if (name == "direct3d") {
    if (IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer)) {
      D3DDEVICE_CREATION_PARAMETERS made{};
      IDirect3D9* d3d = nullptr;
      if (SUCCEEDED(device->GetCreationParameters(&made)) && SUCCEEDED(device->GetDirect3D(&d3d))) {
        D3DADAPTER_IDENTIFIER9 adapter{};
        if (SUCCEEDED(d3d->GetAdapterIdentifier(made.AdapterOrdinal, 0, &adapter))) description = adapter.Description;
        d3d->Release();
      }
      device->Release();  // SDL hands the device out with a reference added
    }
  } else if (name == "direct3d11") {
    if (ID3D11Device* device = SDL_RenderGetD3D11Device(renderer)) {
      IDXGIDevice* dxgi = nullptr;
      if (SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi)))) {
        IDXGIAdapter* adapter = nullptr;
        DXGI_ADAPTER_DESC desc{};
        if (SUCCEEDED(dxgi->GetAdapter(&adapter))) {
          if (SUCCEEDED(adapter->GetDesc(&desc))) {
            char utf8[sizeof desc.Description * 2] = {};
            WideCharToMultiByte(CP_UTF8, 0, desc.Description, -1, utf8, sizeof utf8, nullptr, nullptr);
            description = utf8;
          }
          adapter->Release();
        }
        dxgi->Release();
      }
      device->Release();
    }
  }
  return description;
#else
  return {};
#endif
}

}  // namespace flx::platform
