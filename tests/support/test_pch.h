// The headers nearly every test program includes, compiled once per build and
// shared by all of them (zelkor_add_test): parsing GoogleTest and the heavy
// standard headers again for each test file was a large part of the build.
// Only GoogleTest and the standard library belong here: a project header would
// rebuild every test whenever it changes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>
