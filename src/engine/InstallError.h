#pragma once
// An installation that cannot go on for a reason other than a damaged
// archive: a folder that cannot be created, a log that cannot be written. The
// message names the file or folder and the system's cause, in the user's
// language.
#include "platform/Errors.h"

namespace engine {

class EInstallError : public EMessageError {
public:
    using EMessageError::EMessageError;
};

} // namespace engine
