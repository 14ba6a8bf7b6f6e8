/*
 * Looks up strings in the runtime's settings, checking the JSON type at each level, so a missing
 * or wrongly typed entry gives a trace line and an empty string.
 */
#include "shell/settings.h"

#include "platform/runtime.h"

namespace shell::settings {

// A missing setting is traced by its name only: the values may be secret.
std::string ad(const std::string& key) {
    const auto& s = plat::rt().settings;
    auto ads = s.find("ads");
    if (ads != s.end() && ads->is_object()) {
        auto v = ads->find(key);
        if (v != ads->end() && v->is_string()) return v->get<std::string>();
    }
    plat::trace("settings: no ads." + key);
    return {};
}

std::string address(const std::string& list, int k) {
    const auto& s = plat::rt().settings;
    auto l = s.find(list);
    // The k >= 1 test stops 0, which would pass the size test and wrap to a huge index; k = 3
    // reads index 2.
    if (l != s.end() && l->is_array() && k >= 1 && static_cast<size_t>(k) <= l->size()) {
        const auto& v = (*l)[static_cast<size_t>(k - 1)];
        if (v.is_string()) return v.get<std::string>();
    }
    plat::trace("settings: no " + list + " entry " + std::to_string(k));
    return {};
}

}  // namespace shell::settings
