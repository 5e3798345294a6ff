#pragma once

#include "support/FakeGameServer.h"

#include <gtest/gtest.h>

namespace testsupport {

// A test fixture with a fake game server that listens for the length of each test.
class FakeGameServerTest : public ::testing::Test {
protected:
    void SetUp() override { server.Start(); }
    void TearDown() override { server.Stop(); }

    FakeGameServer server;
};

} // namespace testsupport
