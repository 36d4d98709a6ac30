/*
 * Gives the version and build number defined at compile time, or "0.0.0" and "dev" when they are
 * not defined.
 */
#include "app_info.h"

#ifndef DELVO_VERSION
#define DELVO_VERSION "0.0.0"
#endif
#ifndef DELVO_BUILD_NUMBER
#define DELVO_BUILD_NUMBER "dev"
#endif

AppInfo AppInfo::current()
{
    return {QStringLiteral(DELVO_VERSION), QStringLiteral(DELVO_BUILD_NUMBER)};
}
