/*
 * Splits dotted paths at their dots and walks them down the clip tree one child at a time.
 */
#include "engine/find.h"

#include "platform/runtime.h"

namespace engine {

// "a..b" gives "a", "" and "b", and an empty path gives one empty part.
std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
        size_t dot = path.find('.', at);
        out.push_back(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
        if (dot == std::string::npos) return out;
        at = dot + 1;
    }
}

plat::ClipPtr findPath(plat::Clip& scope, const std::string& path) {
    plat::ClipPtr c = scope.self();
    for (auto& part : pathParts(path)) {
        c = c->child(part);
        // The next part would be looked up through a null pointer.
        if (!c) break;
    }
    return c;
}

plat::ClipPtr findNamed(plat::Clip& scope, const std::string& path, const std::string& who, const std::string& where) {
    auto c = findPath(scope, path);
    if (!c) plat::trace(who + ": no " + path + " on " + where);
    return c;
}

}  // namespace engine
