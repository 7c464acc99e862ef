// The log of local playback: graphs that cannot be built, media that cannot be opened, warnings
// of the pipeline, caption files found. Information and above are shown by default.
#pragma once

#include <QLoggingCategory>

namespace zt {

Q_DECLARE_LOGGING_CATEGORY(lcPlayback)

}  // namespace zt
