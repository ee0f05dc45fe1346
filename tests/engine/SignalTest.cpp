// Signal listeners: order, removal by handle, and the ones that hear a single dispatch.
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Signal, OnceListenersHearOneDispatchAndOthersKeepTheirOrder) {
  flx::Signal<int> signal;
  std::string heard;
  signal.add([&](int v) { (heard += 'a') += std::to_string(v); });
  signal.addOnce([&](int v) { (heard += 'o') += std::to_string(v); });
  signal.add([&](int v) { (heard += 'b') += std::to_string(v); });
  EXPECT_EQ(signal.size(), 3u);
  signal.dispatch(1);
  signal.dispatch(2);
  EXPECT_EQ(heard, "a1o1b1a2b2");
  EXPECT_EQ(signal.size(), 2u);
}

TEST(Signal, AOnceListenerRemovedFirstIsNeverCalled) {
  flx::Signal<> signal;
  int calls = 0;
  const auto handle = signal.addOnce([&] { ++calls; });
  signal.remove(handle);
  signal.dispatch();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(signal.size(), 0u);
}

// Added while a dispatch runs: first heard on the next one, and then only there.
TEST(Signal, AOnceListenerAddedDuringADispatchHearsTheNextOne) {
  flx::Signal<> signal;
  std::string heard;
  bool added = false;
  signal.add([&] {
    heard += "a";
    if (!added) {
      added = true;
      signal.addOnce([&] { heard += "o"; });
    }
  });
  signal.dispatch();
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(heard, "aaoa");
}

}  // namespace
