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
inline constexpr std::array<Extended, 38> powerTable = {
    MakeExtended(0xA000000000000000, -60),    // 10^1
    MakeExtended(0xC800000000000000, -57),    // 10^2
    MakeExtended(0xFA00000000000000, -54),    // 10^3
    MakeExtended(0x9C40000000000000, -50),    // 10^4
    MakeExtended(0xC350000000000000, -47),    // 10^5
    MakeExtended(0xF424000000000000, -44),    // 10^6
    MakeExtended(0x9896800000000000, -40),    // 10^7
    MakeExtended(0xBEBC200000000000, -37),    // 10^8
    MakeExtended(0x8E1BC9BF04000000, -10),    // 10^16
    MakeExtended(0xD3C21BCECCEDA100, 16),    // 10^24
    MakeExtended(0x9DC5ADA82B70B59E, 43),    // 10^32
    MakeExtended(0xEB194F8E1AE525FD, 69),    // 10^40
    MakeExtended(0xAF298D050E4395D7, 96),    // 10^48
    MakeExtended(0x82818F1281ED44A0, 123),   // 10^56
    MakeExtended(0xC2781F49FFCFA6D5, 149),   // 10^64
    MakeExtended(0x93BA47C980E98CE0, 362),   // 10^128
    MakeExtended(0xE070F78D3927556B, 574),   // 10^192
    MakeExtended(0xAA7EEBFB9DF9DE8E, 787),   // 10^256
    MakeExtended(0x81842F29F2CCE376, 1000),  // 10^320
    MakeExtended(0xCCCCCCCCCCCCCCCD, -67),    // 10^-1
    MakeExtended(0xA3D70A3D70A3D70A, -70),    // 10^-2
    MakeExtended(0x83126E978D4FDF3B, -73),    // 10^-3
    MakeExtended(0xD1B71758E219652C, -77),    // 10^-4
    MakeExtended(0xA7C5AC471B478423, -80),    // 10^-5
    MakeExtended(0x8637BD05AF6C69B6, -83),    // 10^-6
    MakeExtended(0xD6BF94D5E57A42BC, -87),    // 10^-7
    MakeExtended(0xABCC77118461CEFD, -90),    // 10^-8
    MakeExtended(0xE69594BEC44DE15B, -117),   // 10^-16
    MakeExtended(0x9ABE14CD44753B53, -143),   // 10^-24
    MakeExtended(0xCFB11EAD453994BA, -170),   // 10^-32
    MakeExtended(0x8B61313BBABCE2C6, -196),   // 10^-40
    MakeExtended(0xBB127C53B17EC159, -223),   // 10^-48
    MakeExtended(0xFB158592BE068D2F, -250),   // 10^-56
    MakeExtended(0xA87FEA27A539E9A5, -276),   // 10^-64
    MakeExtended(0xDDD0467C64BCE4A1, -489),   // 10^-128
    MakeExtended(0x91FF83775423CC06, -701),   // 10^-192
    MakeExtended(0xC0314325637A193A, -914),   // 10^-256
    MakeExtended(0xFD00B897478238D1, -1127),  // 10^-320
};

}  // namespace orbwrite
