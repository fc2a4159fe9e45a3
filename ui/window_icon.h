// The window's icon, read from an ICO file within bounds that every real icon keeps: a regular
// file of at most 4 MiB, at most 32 images, none larger than 256 × 256 pixels, and in the images
// of PNG form at most 64 KiB of text, none of it compressed. Each image is checked before it is
// decoded, by what would be decoded: an image in PNG form declares its own size, whatever the
// file's directory says. A file beyond a bound gives no icon, as a missing or unreadable one
// does, and costs little more than reading those 4 MiB.
//
// Within the bounds the icon is the one that QIcon makes of the file: every image that can be
// read, in the file's order, up to the first that cannot; of images of one size, the one of the
// highest colour depth that the directory states (the first of them on a tie).
#pragma once

#include <QIcon>
#include <QString>

namespace veltrane {

// The icon that the ICO file at `path` holds, or a null icon.
QIcon readWindowIcon(const QString& path);

}  // namespace veltrane
