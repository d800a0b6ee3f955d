#pragma once

#include <gtest/gtest.h>

namespace orvia::platform::testing {

// Fails every test that ends with a box a window held back for its event to
// end (Form::tellAfterEvent) and never showed, also where the window went
// first and the box with it; each test counts afresh. The test main installs
// it for every test.
class BoxesStillWaiting : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &test) override;
    void OnTestEnd(const ::testing::TestInfo &test) override;
};

} // namespace orvia::platform::testing
