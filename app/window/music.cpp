/*
 * Plays overlapping copies of one sample loop through an SDL audio device. SDL calls feed on its
 * own thread to have the Mixer fill each buffer, while play and stopAll change the list of copies
 * from the caller's thread; the device lock keeps the two apart.
 */
#include "app/window/music.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace window {

void Mixer::mix(float* out, int n) {
    std::fill(out, out + n, 0.0f);
    if (loop_.empty()) return;
    for (size_t& at : copies_)
        for (int i = 0; i < n; ++i) {
            out[i] += loop_[at];
            // A place past the end wraps to the start, so a copy loops without a gap even inside
            // one buffer.
            at = (at + 1) % loop_.size();
        }
    for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

Music::Music(sound::Samples samples) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = samples.rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<uint8_t>(samples.channels);
    want.samples = 1024;
    want.callback = &Music::feed;
    want.userdata = this;
    // SDL converts to whatever the device takes, so the mixer always sees floats of the samples' shape
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::make_unique<Mixer>(std::move(samples.data));
    // The device opens paused, so the callback asks for sound only once mixer_ is set.
    SDL_PauseAudioDevice(device_, 0);
}

Music::~Music() {
    if (device_ == 0) return;
    // Closing ends the callback first, so it cannot touch mixer_, which is destroyed after this
    // body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Music::play() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_->start();
    SDL_UnlockAudioDevice(device_);
}

void Music::stopAll() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_->stopAll();
    SDL_UnlockAudioDevice(device_);
}

void Music::feed(void* self, uint8_t* stream, int len) {
    auto* m = static_cast<Music*>(self);
    float* out = reinterpret_cast<float*>(stream);
    int n = len / static_cast<int>(sizeof(float));
    if (m->mixer_) m->mixer_->mix(out, n);
    else std::fill(out, out + n, 0.0f);
}

}  // namespace window
