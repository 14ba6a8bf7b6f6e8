/*
 * Scans the text in one loop, keeping only a bracket depth and an in-string flag, so deep nesting
 * costs no stack here.
 */
#include "platform/jsondepth.h"

namespace plat {

std::optional<size_t> nestsTooDeep(std::string_view text, int most) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote among them, is part of the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With most at 2, "[[[" reaches depth 3 at index 2 and gives 3.
                if (++depth > most) return i + 1;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace plat
