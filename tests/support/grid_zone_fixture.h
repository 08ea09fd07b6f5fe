// For tests of conversions that keep a chosen UTM or Gauss-Krueger zone
// between calls (the script built-ins SETUTMXZONE and SETGKZONE set it): each
// test starts and ends with the zones as at program start, so no test sees
// the zone another one chose.
#pragma once

#include <gtest/gtest.h>

#include "geo/gauss_krueger.h"
#include "geo/utm.h"

namespace zelkor {

class GridZoneTest : public ::testing::Test {
 protected:
  static void ResetZones() {
    ResetUTMZoneState();
    ResetGKZoneState();
  }
  void SetUp() override { ResetZones(); }
  void TearDown() override { ResetZones(); }
};

}  // namespace zelkor
