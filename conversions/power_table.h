#pragma once

#include <array>

#include "conversions/extended.h"

namespace orbwrite {

// The exponents n of the powers of ten that ScaleByPowerOfTen multiplies by: d × 8^k
// with d = 1 … 7 for k = 0 and k = 1, d = 1 … 5 for k = 2, so that every |n| up to 383
// is a sum of at most three of them (one per octal digit).
inline constexpr std::array<int, 19> powerTableExponents = {
    1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 48, 56, 64, 128, 192, 256, 320};

// 10^n for the exponents above (entries 0 … 18), then 10^-n for the same exponents
// (entries 19 … 37), each the extended value nearest the exact power, ties to even.
// Written as a 64-bit significand times a power of two. The significands were derived
// by exact rational arithmetic: for each entry, the unique q with 2^63 <= 10^±n / 2^q
// < 2^64, then 10^±n / 2^q rounded to an integer, halves to even. 10^1 … 10^24 are
// exact (5^24 < 2^64); the others are rounded. A test checks every entry exactly.
inline constexpr std::array<long double, 38> powerTable = {
    0xA000000000000000p-60L,    // 10^1
    0xC800000000000000p-57L,    // 10^2
    0xFA00000000000000p-54L,    // 10^3
    0x9C40000000000000p-50L,    // 10^4
    0xC350000000000000p-47L,    // 10^5
    0xF424000000000000p-44L,    // 10^6
    0x9896800000000000p-40L,    // 10^7
    0xBEBC200000000000p-37L,    // 10^8
    0x8E1BC9BF04000000p-10L,    // 10^16
    0xD3C21BCECCEDA100p+16L,    // 10^24
    0x9DC5ADA82B70B59Ep+43L,    // 10^32
    0xEB194F8E1AE525FDp+69L,    // 10^40
    0xAF298D050E4395D7p+96L,    // 10^48
    0x82818F1281ED44A0p+123L,   // 10^56
    0xC2781F49FFCFA6D5p+149L,   // 10^64
    0x93BA47C980E98CE0p+362L,   // 10^128
    0xE070F78D3927556Bp+574L,   // 10^192
    0xAA7EEBFB9DF9DE8Ep+787L,   // 10^256
    0x81842F29F2CCE376p+1000L,  // 10^320
    0xCCCCCCCCCCCCCCCDp-67L,    // 10^-1
    0xA3D70A3D70A3D70Ap-70L,    // 10^-2
    0x83126E978D4FDF3Bp-73L,    // 10^-3
    0xD1B71758E219652Cp-77L,    // 10^-4
    0xA7C5AC471B478423p-80L,    // 10^-5
    0x8637BD05AF6C69B6p-83L,    // 10^-6
    0xD6BF94D5E57A42BCp-87L,    // 10^-7
    0xABCC77118461CEFDp-90L,    // 10^-8
    0xE69594BEC44DE15Bp-117L,   // 10^-16
    0x9ABE14CD44753B53p-143L,   // 10^-24
    0xCFB11EAD453994BAp-170L,   // 10^-32
    0x8B61313BBABCE2C6p-196L,   // 10^-40
    0xBB127C53B17EC159p-223L,   // 10^-48
    0xFB158592BE068D2Fp-250L,   // 10^-56
    0xA87FEA27A539E9A5p-276L,   // 10^-64
    0xDDD0467C64BCE4A1p-489L,   // 10^-128
    0x91FF83775423CC06p-701L,   // 10^-192
    0xC0314325637A193Ap-914L,   // 10^-256
    0xFD00B897478238D1p-1127L,  // 10^-320
};

}  // namespace orbwrite
