/*
 * Gives the library a factory for each class name listed here; a call to one makes a new object
 * held by a shared pointer.
 */
#include "shell/register.h"

#include "shell/gamespanel.h"
#include "shell/mainclass.h"
#include "shell/preloader.h"

namespace shell {

void registerClasses(plat::Library& library) {
    library.registerClass("Mainclass", [] { return std::make_shared<Mainclass>(); });
    library.registerClass("PreloaderClass", [] { return std::make_shared<PreloaderClass>(); });
    library.registerClass("hhyhhhncopy3_21", [] { return std::make_shared<hhyhhhncopy3_21>(); });
}

}  // namespace shell
