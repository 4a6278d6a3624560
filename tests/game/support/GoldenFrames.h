#pragma once
// Golden frames: what a screen draws, as text, kept under tests/data/frames/. A test compares a
// screen with its file in one assertion and shows a line diff when they differ. With
// TESSARIL_UPDATE_FRAMES=1 in the environment the files are written instead (scripts/
// update-golden-frames), and the change is then read in review like any other diff.
#include <gtest/gtest.h>

#include <string>

namespace tessaril::testing {

::testing::AssertionResult MatchesGoldenFrame(const std::string& screen, const std::string& text);

// Lines only in expected are marked "-", lines only in actual "+", shared lines " "; runs of
// shared lines far from a change are left out.
std::string LineDiff(const std::string& expected, const std::string& actual);

}  // namespace tessaril::testing
