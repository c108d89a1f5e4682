/*
 * Returns the version text that the build defines as STRAKEL_VERSION.
 */
#include "common/version.h"

namespace strakel {

const char* programVersion() {
    return STRAKEL_VERSION;
}

} // namespace strakel
