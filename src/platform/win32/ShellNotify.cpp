#include "platform/ShellNotify.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

void NotifyAssociationsChanged() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace platform
