#include <gtest/gtest.h>
namespace zelkor { namespace { } }
