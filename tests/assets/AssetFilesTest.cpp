// Checks the shipped asset set: every listed file is there and decodes, and the sheets have the frames the code cuts.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "AssetPaths.h"

namespace {

std::filesystem::path root() {
  const char* env = std::getenv("QH_ROOT");
  return env ? std::filesystem::path(env) : std::filesystem::current_path();
}

std::string full(std::string_view rel) { return (root() / std::string(rel)).string(); }

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The image as 32-bit RGBA whatever the file's own pixel format, or null if it does not decode.
Surface loadRgba(std::string_view rel) {
  Surface raw(IMG_Load(full(rel).c_str()));
  if (!raw) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::uint32_t rgbAt(const SDL_Surface* s, int x, int y, std::uint8_t* alpha) {
  const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
  *alpha = p[3];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

class AssetFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    IMG_Init(IMG_INIT_PNG);
    Mix_Init(MIX_INIT_MP3);
    audioOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (audioOpen) Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  static inline bool audioOpen = false;
};

// Each file is its own case so a missing delivery names itself (filter e.g. *images*).
class EveryAssetFile : public AssetFiles, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(EveryAssetFile, ExistsAndDecodes) {
  const std::string_view rel = GetParam();
  const std::string path = full(rel);
  ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "missing: " << rel;
  ASSERT_GT(std::filesystem::file_size(path), 0u) << "empty: " << rel;

  if (endsWith(rel, ".png")) {
    Surface s(IMG_Load(path.c_str()));
    ASSERT_NE(s, nullptr) << rel << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
  } else if (endsWith(rel, ".wav")) {
    ASSERT_TRUE(audioOpen) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << rel << ": " << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u) << rel << " holds no samples";
    Mix_FreeChunk(chunk);
  } else if (endsWith(rel, ".mp3")) {
    ASSERT_TRUE(audioOpen) << Mix_GetError();
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << rel << ": " << Mix_GetError();
    Mix_FreeMusic(music);
  } else if (endsWith(rel, ".tmx")) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS) << rel << ": " << doc.ErrorStr();
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Name(), "map") << rel;
  } else if (endsWith(rel, ".txt")) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find_first_not_of(" \t\r\n"), std::string::npos) << rel << " is blank";
  } else {
    ADD_FAILURE() << "no check for the kind of file " << rel;
  }
}

std::string caseName(const ::testing::TestParamInfo<std::string_view>& info) {
  std::string name;
  for (char ch : info.param) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Listed, EveryAssetFile, ::testing::ValuesIn(AssetPaths::allFiles), caseName);

// Frame geometry the code relies on: the sheet cuts into whole frames, and there are enough of them.
struct Sheet {
  std::string_view path;
  int frameW;
  int frameH;
  int minFrames;   // the highest frame number the code plays, plus one
  bool exact;      // the picture must be exactly one frame (single images whose size the code assumes)
};

constexpr Sheet kSheets[] = {
    {AssetPaths::player__png, 23, 30, 68, false},            // walk 0-15, idle 16-31, die 32-62, climb 64-67
    {AssetPaths::player_old__png, 23, 30, 1, false},
    {AssetPaths::enemy__png, 14, 30, 8, false},              // walk 0-3, idle 4-7
    {AssetPaths::enemy_archer__png, 14, 30, 8, false},
    {AssetPaths::bow_arm__png, 47, 24, 16, false},           // drawback 0-15
    {AssetPaths::bow_arm_triple__png, 47, 24, 16, false},
    {AssetPaths::bow_arm_automatic__png, 47, 24, 16, false},
    {AssetPaths::bow_arm_shotgun__png, 47, 24, 16, false},
    {AssetPaths::birbfly__png, 16, 16, 6, false},            // fly / idle / glide, follower idle 0-5
    {AssetPaths::crown__png, 16, 32, 5, false},              // twinkle 0-3, gone 4
    {AssetPaths::win_arrow__png, 11, 11, 6, false},          // go 5..0
    {AssetPaths::tree__png, 48, 64, 4, false},               // bird 0-3
    {AssetPaths::torch__png, 16, 16, 4, false},              // flame 0-3
    {AssetPaths::campfire__png, 16, 16, 1, false},
    {AssetPaths::tirefire__png, 64, 32, 1, false},
    {AssetPaths::horse__png, 44, 32, 3, false},              // eat uses 0-2
    {AssetPaths::level1_tiles__png, 16, 16, 1, false},
    {AssetPaths::mountains__png, 256, 116, 1, true},         // backdrop strips tile 256 x 116
    {AssetPaths::backdrop_spooky__png, 256, 116, 1, true},
    {AssetPaths::trees__png, 256, 116, 1, true},
    {AssetPaths::cursor__png, 15, 15, 1, true},              // hot spot (7, 7) is the centre
    {AssetPaths::level__png, 800, 600, 1, true},             // full-screen pictures drawn at (0, 0)
    {AssetPaths::help__png, 800, 600, 1, true},
};

TEST_F(AssetFiles, SheetsCutIntoTheFramesTheCodePlays) {
  for (const Sheet& sheet : kSheets) {
    SCOPED_TRACE(std::string(sheet.path));
    Surface s(IMG_Load(full(sheet.path).c_str()));
    if (!s) {
      ADD_FAILURE() << "does not load: " << IMG_GetError();
      continue;
    }
    if (sheet.exact) {
      EXPECT_EQ(s->w, sheet.frameW);
      EXPECT_EQ(s->h, sheet.frameH);
      continue;
    }
    EXPECT_EQ(s->w % sheet.frameW, 0) << "width " << s->w << " leaves a partial frame";
    EXPECT_EQ(s->h % sheet.frameH, 0) << "height " << s->h << " leaves a partial frame";
    EXPECT_GE((s->w / sheet.frameW) * (s->h / sheet.frameH), sheet.minFrames);
  }
}

// The palette the art tool draws with, read from its one source file.
std::set<std::uint32_t> projectPalette() {
  std::ifstream in(root() / "tools/art/palette.py");
  std::stringstream text;
  text << in.rdbuf();
  const std::string src = text.str();
  std::set<std::uint32_t> colours;
  const std::regex hex("0x([0-9A-Fa-f]{6})");
  for (auto it = std::sregex_iterator(src.begin(), src.end(), hex); it != std::sregex_iterator(); ++it) {
    colours.insert(static_cast<std::uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
  }
  return colours;
}

// One palette across the set, and no placeholder: every picture uses several palette colours and only those.
TEST_F(AssetFiles, ImagesUseOnlyThePaletteAndAreNotFlat) {
  const std::set<std::uint32_t> palette = projectPalette();
  ASSERT_GE(palette.size(), 16u);
  ASSERT_LE(palette.size(), 32u);
  for (std::string_view rel : AssetPaths::allFiles) {
    if (!endsWith(rel, ".png") || !std::filesystem::exists(full(rel))) continue;
    SCOPED_TRACE(std::string(rel));
    Surface s = loadRgba(rel);
    ASSERT_NE(s, nullptr) << IMG_GetError();
    std::set<std::uint32_t> used;
    int offPalette = 0;
    std::uint32_t firstOff = 0;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        std::uint8_t alpha = 0;
        const std::uint32_t rgb = rgbAt(s.get(), x, y, &alpha);
        if (alpha == 0) continue;
        used.insert(rgb);
        if (!palette.count(rgb) && offPalette++ == 0) firstOff = rgb;
      }
    }
    EXPECT_EQ(offPalette, 0) << "pixels off the palette, first #" << std::hex << firstOff;
    EXPECT_GE(used.size(), 3u) << "a flat picture";
  }
}

// The way home must read over the darkest slate walls and the brightest skies of the three
// levels: in every frame a light body, ringed all round (corners too) by the palette's ink, the
// ring inside the frame so no turn of the sprite clips it.
TEST_F(AssetFiles, WinPointerIsALightBodyInAFullInkOutline) {
  constexpr std::uint32_t INK = 0x140F1E;
  constexpr int FRAME = 11;
  Surface s = loadRgba(AssetPaths::win_arrow__png);
  ASSERT_NE(s, nullptr) << IMG_GetError();
  auto luminance = [](std::uint32_t rgb) {
    return (0.2126 * ((rgb >> 16) & 0xFF) + 0.7152 * ((rgb >> 8) & 0xFF) + 0.0722 * (rgb & 0xFF)) / 255;
  };
  for (int frame = 0; frame < s->w / FRAME; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    auto opaque = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= FRAME || y >= FRAME) return false;
      std::uint8_t alpha = 0;
      rgbAt(s.get(), frame * FRAME + x, y, &alpha);
      return alpha != 0;
    };
    int body = 0;
    int light = 0;
    int gaps = 0;
    for (int y = 0; y < FRAME; ++y) {
      for (int x = 0; x < FRAME; ++x) {
        std::uint8_t alpha = 0;
        const std::uint32_t rgb = rgbAt(s.get(), frame * FRAME + x, y, &alpha);
        if (alpha == 0 || rgb == INK) continue;
        ++body;
        if (luminance(rgb) > 0.6) ++light;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) gaps += opaque(x + dx, y + dy) ? 0 : 1;
        }
      }
    }
    EXPECT_GT(body, 10);
    EXPECT_EQ(gaps, 0) << "body pixels with no ink between them and what is behind";
    EXPECT_GE(2 * light, body) << light << " of " << body << " body pixels are light";
  }
}

}  // namespace
