/*
 * Checks that a paragraph mark in RTF becomes CR LF.
 */
#include "platform/rtf/rtf.h"
#include <gtest/gtest.h>
TEST(RtfSmoke, Plain) { EXPECT_EQ(quill::rtf::PlainText("{\\rtf1 Hello\\par World}"), "Hello\r\nWorld"); }
