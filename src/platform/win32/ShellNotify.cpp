#include "platform/ShellNotify.h"

#include "platform/win32/Shell32.h"

namespace platform {

void NotifyAssociationsChanged() {
    shell32::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace platform
