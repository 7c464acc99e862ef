// Films split over several files ("film_cd1.avi", "film_cd2.avi", ...): from the path of part 1,
// the paths of the parts that follow it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zt {

// The paths of parts 2, 3, ... of `path` that `exists` confirms, stopping at the first missing
// part. The part number is the "cd1" (any case) nearest the end of the path that is not
// followed by another digit; the rest of the path keeps its case (Linux names are case
// sensitive). Empty when the path holds no such "cd1". At most `maxParts` paths.
std::vector<std::string> followingParts(const std::string& path,
                                        const std::function<bool(const std::string&)>& exists,
                                        int maxParts = 99);

}  // namespace zt
