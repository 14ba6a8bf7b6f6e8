#include "engine/find.h"

#include "platform/runtime.h"

namespace engine {

plat::ClipPtr findPath(plat::Clip& scope, const std::string& path) {
    plat::ClipPtr c = scope.self();
    size_t at = 0;
    while (c) {
        size_t dot = path.find('.', at);
        c = c->child(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
        if (dot == std::string::npos) break;
        at = dot + 1;
    }
    return c;
}

plat::ClipPtr findNamed(plat::Clip& scope, const std::string& path, const std::string& who, const std::string& where) {
    auto c = findPath(scope, path);
    if (!c) plat::trace(who + ": no " + path + " on " + where);
    return c;
}

}  // namespace engine
