#pragma once
// What the readers share: finding a file the configuration names, and
// checking a slice it gives.
#include <string>
#include <vector>

#include "packs/PackInput.h"
#include "packs/PackMap.h"

namespace rondu::packs {

// The pack file that `raw` names: made safe (PackError when it would leave
// the pack), "{0-4}" taken as the first of 0..4 that exists, looked up as
// given and then inside each of `folders` ("press/"). PackError naming the
// configuration file and `what` when the pack does not hold it.
std::string findPackFile(const PackInput& pack, const std::string& raw,
                         const std::vector<std::string>& folders, const std::string& what);

// A slice from its start and its length in milliseconds; PackError when
// either is negative, the length is zero or longer than kMaxSliceMs.
Slice checkedSlice(const PackInput& pack, double startMs, double lengthMs, const std::string& what);

}  // namespace rondu::packs
