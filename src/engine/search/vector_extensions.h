// The processor's vector instructions the scanning loops may use: SSE2,
// which every x86-64 processor has, and 32-bit x86 ones when the compiler is
// told so.  ORAMIQ_HAVE_SSE2 is defined when they can be used; elsewhere the
// loops run byte by byte.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define ORAMIQ_HAVE_SSE2 1
#endif
