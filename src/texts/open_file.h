// Opening a file by its path, with the path in the platform's own form (wide
// characters on Windows): the system's calls are the platform's
// (file_system/file_system.h), which lies beneath the texts.
#pragma once

#include "file_system/file_system.h"
