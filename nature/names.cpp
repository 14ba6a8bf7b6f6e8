#include "nature/names.h"

namespace nature {

int numberAfter(const std::string& name, size_t prefix) {
    if (name.size() <= prefix) return 0;
    int n = 0;
    for (size_t i = prefix; i < name.size(); ++i) {
        char ch = name[i];
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
        if (n > 1000000) return 0;
    }
    return n;
}

}  // namespace nature
