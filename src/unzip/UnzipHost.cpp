#include "unzip/UnzipHost.h"

TUnzipHost::TBoxAnswer TUnzipHost::ShowMessageBox(TBoxKind /*kind*/, std::string_view /*caption*/,
                                                  std::string_view /*text*/, TBoxButtons buttons) {
    return UnattendedAnswer(buttons);
}

TUnzipHost::TBoxAnswer TUnzipHost::UnattendedAnswer(TBoxButtons buttons) {
    switch (buttons) {
    case TBoxButtons::YesNo:
        return TBoxAnswer::No;
    case TBoxButtons::OkCancel:
        return TBoxAnswer::Cancel;
    case TBoxButtons::Ok:
        break;
    }
    return TBoxAnswer::Ok;
}

TUnzipHost& TUnzipHost::Default() {
    static TUnzipHost host;
    return host;
}
