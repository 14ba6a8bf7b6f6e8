// The background music on the window's audio device: the samples app/frontend/tone.h chooses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/sound/sound.h"
#include "app/frontend/tone.h"

namespace window {

// Copies of the loop, each from its own start, as the game starts them. The loop's samples may
// stand for frames of several channels: each copy starts on a frame and the device takes whole
// frames, so every copy stays on its frames' first channel.
class Mixer {
public:
    explicit Mixer(std::vector<float> loop) : loop_(std::move(loop)) {}
    void start() { copies_.push_back(0); }  // a new copy from the beginning
    void stopAll() { copies_.clear(); }
    int copies() const { return static_cast<int>(copies_.size()); }
    // Writes n samples of every copy playing, summed and kept within [-1, 1].
    void mix(float* out, int n);

private:
    std::vector<float> loop_;
    std::vector<size_t> copies_;  // each copy's place in the loop
};

// The music on the default audio device; silent when there is none.
class Music {
public:
    explicit Music(sound::Samples samples);
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    bool audible() const { return device_ != 0; }
    void play();
    void stopAll();

private:
    static void feed(void* self, uint8_t* stream, int len);
    uint32_t device_ = 0;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace window
