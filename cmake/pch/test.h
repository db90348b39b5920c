// A test executable's precompiled headers: the libraries' own and GoogleTest (QtTest for
// the tests that link it).
#include "library.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#if __has_include(<QTest>)
#include <QTest>
#endif
