#pragma once
// A wave output for tests that records what it is given instead of sounding it.

#include <gmock/gmock.h>

#include "platform/wave_playback.h"

class MockWaveOutput : public WaveOutput {
public:
    MOCK_METHOD(bool, Play, (const WaveFormat&, const std::uint8_t*, std::size_t), (override));
    MOCK_METHOD(void, Stop, (), (override));
};

// Puts a mock in place of the sound output for the life of the fixture.
class WaveOutputFixture : public testing::Test {
protected:
    void SetUp() override { previous_ = SetWaveOutput(&output_); }
    void TearDown() override { SetWaveOutput(previous_); }

    testing::StrictMock<MockWaveOutput> output_;

private:
    WaveOutput* previous_ = nullptr;
};
