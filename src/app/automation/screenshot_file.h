// Where the driver's screenshots go: DATA/screenshots and nowhere else, whatever the name says.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace automation {

// Checks a requested file name: relative, no '.' or '..' steps, no control characters (a NUL
// would cut the name short), ending in .png. Throws RequestError saying what is wrong.
void checkScreenshotName(const std::string& file);

// Writes `png` to SCREENSHOTS/file, making the sub-folders it names. No link is followed on the
// way: a link in place of the screenshots folder, a sub-folder or the file is refused. The file
// is written under a temporary name and renamed into place, so a hard link at that name is
// replaced, never written through. False with `error` set when it cannot.
bool writeScreenshotFile(const std::filesystem::path& screenshots, const std::string& file,
                         const std::vector<std::uint8_t>& png, std::string& error);

}  // namespace automation
