/*
 * Holds the fixed file-type table and returns it as a span over constant storage, in the order the
 * association page shows. It also gives a row's glob without its star and the MIME package text
 * that is embedded at build time. The association code walks this order to build its deduplicated
 * MIME lists, so reordering rows changes the order of those lists.
 */
#include "player/shell/file_type_table.h"

#include "zintaro_mime_package.h"  // kMimePackage: assets/desktop/zintaro-mime.xml, generated

namespace zt {

namespace {

// clang-format off
constexpr std::array<FileType, kFileTypeCount> kFileTypes = {{
    //  extension  description             MIME types                                     ours
    {".avi",   "비디오(영화)파일",   {"video/x-msvideo", ""},                        false},
    {".wmv",   "윈도우미디어 파일",  {"video/x-ms-wmv", ""},                         false},
    {".asf",   "윈도우미디어 파일",  {"application/vnd.ms-asf", ""},                 false},
    {".mpg",   "MPEG 동영상파일",    {"video/mpeg", ""},                             false},
    {".mpeg",  "MPEG 동영상파일",    {"video/mpeg", ""},                             false},
    {".3gp",   "핸드폰 동영상파일",  {"video/3gpp", ""},                             false},
    {".mp4",   "핸드폰 동영상파일",  {"video/mp4", ""},                              false},
    {".k3g",   "핸드폰 동영상파일",  {"video/x-k3g", ""},                            true},
    {".lmp4",  "핸드폰 동영상파일",  {"video/x-lmp4", ""},                           true},
    {"*.m1v",  "MPEG 동영상파일",    {"video/mpeg", ""},                             true},
    {".mp3",   "음악파일",           {"audio/mpeg", ""},                             false},
    {".wav",   "음악파일",           {"audio/x-wav", ""},                            false},
    {".mp2",   "음악파일",           {"audio/mp2", ""},                              false},
    {".wma",   "음악파일",           {"audio/x-ms-wma", ""},                         false},
    // Ogg files are told apart by their content; Vorbis music is the usual one.
    {".ogg",   "음악파일",           {"audio/ogg", "audio/x-vorbis+ogg"},            false},
    {".mid",   "미디음악파일",       {"audio/midi", ""},                             false},
    {".midi",  "미디음악파일",       {"audio/midi", ""},                             false},
    {".skm",   "",                   {"video/x-skm", ""},                            true},
}};
// clang-format on

}  // namespace

// The span and its string_views point into storage that lives for the whole run, so callers may
// keep them.
std::span<const FileType> fileTypes() {
    return kFileTypes;
}

std::string_view fileTypeSuffix(const FileType& type) {
    std::string_view suffix = type.extension;
    // Only one leading star is removed. Every other row returns its extension unchanged, as a view
    // of the table's own text.
    if (suffix.starts_with('*')) {
        suffix.remove_prefix(1);
    }
    return suffix;
}

// This text is written to the user's MIME packages folder when a row marked ourMimeType is
// registered.
std::string_view ourMimePackage() {
    return kMimePackage;
}

}  // namespace zt
