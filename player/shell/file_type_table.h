// The media file types the player offers to open: 18 rows in the order of the file association
// page. Each row is the extension text (also its EXTENSION key in system.ini), the description
// shown on the page, and the MIME types that files of that extension have on the desktop (the
// first is the one whose default decides whether the row counts as registered). Rows may share
// a MIME type (".mpg", ".mpeg" and "*.m1v" are all video/mpeg): they are one association on the
// desktop and always show the same state.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zt {

struct FileType {
    std::string_view extension;                 // ".avi"; one row keeps its historic "*.m1v"
    std::string_view description;               // UTF-8, may be empty
    std::array<std::string_view, 2> mimeTypes;  // the first always set; the second may be empty
    // The desktop does not know the extension: our MIME package (zintaro-mime.xml) defines it.
    bool ourMimeType;
};

inline constexpr size_t kFileTypeCount = 18;

std::span<const FileType> fileTypes();

// The extension's glob without a leading '*' (".m1v" for "*.m1v").
std::string_view fileTypeSuffix(const FileType& type);

// The MIME package that defines the types of the rows marked ourMimeType.
std::string_view ourMimePackage();

}  // namespace zt
