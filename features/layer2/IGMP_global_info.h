// The switch's eight IGMP snooping globals, each the decimal text of one
// INTEGER of korvelEnterprise.10.76.19.1.10.1 (string i is .(i + 1).0):
//   0 state (1 enabled, 2 disabled) | 1 router timeout (s) | 2 host timeout (s)
//   3 robustness variable | 4 last member query interval (s)
//   5 query interval (s) | 6 maximum response time (s)
//   7 report to all ports (1 on, 2 off)
#pragma once

#include <array>
#include <string>
#include <utility>

struct IGMP_global_info
{
    static constexpr int kCount = 8;
    // The values each may take (the two states: 1 or 2): a value outside
    // them, or not an INTEGER, is unknown (empty).
    static constexpr std::array<std::pair<long long, long long>, kCount> kRanges = {
        {{1, 2}, {60, 600}, {130, 153025}, {2, 255}, {1, 25}, {60, 600}, {10, 25}, {1, 2}}};
    std::array<std::string, kCount> str;
};
