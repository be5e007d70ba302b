#pragma once
// What the readers share: finding a file the configuration names, and
// checking a slice it gives.
#include <string>
#include <vector>

#include "packs/PackInput.h"
#include "packs/PackMap.h"

namespace rondu::packs {

// The pack files that `raw` names: made safe (PackError when it would leave
// the pack), "{0-4}" taken as each of 0..4 that exists (one of five takes),
// looked up as given and then inside each of `folders` ("press/"). PackError
// naming the configuration file and `what` when the pack holds none.
std::vector<std::string> findPackFiles(const PackInput& pack, const std::string& raw,
                                       const std::vector<std::string>& folders, const std::string& what);

// The first of them.
std::string findPackFile(const PackInput& pack, const std::string& raw,
                         const std::vector<std::string>& folders, const std::string& what);

// Each file as a whole-file source.
std::vector<Source> wholeFiles(const std::vector<std::string>& files);

// A slice from its start and its length in milliseconds; PackError when
// either is negative, the length is zero or longer than kMaxSliceMs.
Slice checkedSlice(const PackInput& pack, double startMs, double lengthMs, const std::string& what);

}  // namespace rondu::packs
