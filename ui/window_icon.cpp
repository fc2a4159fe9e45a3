#include "window_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QSize>
#include <QVector>
#include <QtEndian>
#include <algorithm>
#include <optional>

namespace veltrane {

namespace {

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kMaxImages = 32;
// The largest side that an ICO directory can state.
constexpr int kMaxSide = 256;
constexpr qint64 kMaxTextBytes = 64 * 1024;

// An ICO file starts with a 6-byte header (the image count at byte 4); a 16-byte directory entry
// for each image follows: width and height (0 for 256), the bit count at byte 6, the size of the
// image's data at byte 8 and its offset in the file at byte 12. The data is a PNG file, or a BMP
// information header (width at byte 4, twice the height at byte 8) and the pixels.
constexpr int kHeaderBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kBmpHeaderBytes = 40;
const QByteArray kPngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

const char* entryOf(const QByteArray& ico, int index) {
  return ico.constData() + kHeaderBytes + kEntryBytes * index;
}

// The bytes of text in a PNG's chunks, which its decoder keeps with the image; nothing when a text
// chunk is compressed (zTXt, or iTXt with its compression flag set): the decoder would inflate
// it, up to 8 MB a chunk, before anything could be checked.
std::optional<qint64> pngTextBytes(const QByteArray& png) {
  qint64 text = 0;
  // Each chunk: its data's length, its type, the data, a checksum.
  for (qint64 at = kPngSignature.size(); at + 8 <= png.size();) {
    const qint64 length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray type = QByteArray::fromRawData(png.constData() + at + 4, 4);
    if (type == "IEND") break;
    if (type == "zTXt") return std::nullopt;
    if (type == "iTXt") {
      // A keyword, a zero byte, then the compression flag.
      const QByteArray data = png.mid(at + 8, static_cast<int>(std::min<qint64>(length, 81)));
      const int end = data.indexOf('\0');
      if (end < 0 || end + 1 >= data.size() || data[end + 1] != 0) return std::nullopt;
    }
    if (type == "tEXt" || type == "iTXt") text += length;
    at += 12 + length;
  }
  return text;
}

// What Qt's ICO reader would make of image `index` of `ico`, taken from the headers as that reader
// takes them.
struct Decoded {
  // Empty when the reader could not decode the image, or would first take more bytes than the
  // file holds.
  QSize size;
  // The bytes of text kept with the image; nothing when they cannot be known beforehand.
  std::optional<qint64> textBytes = 0;
};

Decoded decoded(const QByteArray& ico, int index) {
  if (kHeaderBytes + kEntryBytes * (index + 1) > ico.size()) return {};
  const char* entry = entryOf(ico, index);
  const qint64 bytes = qFromLittleEndian<quint32>(entry + 8);
  const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
  if (offset >= ico.size()) return {};
  const char* data = ico.constData() + offset;
  const qint64 available = ico.size() - offset;

  if (available >= kPngSignature.size() &&
      QByteArray::fromRawData(data, kPngSignature.size()) == kPngSignature) {
    // The reader allocates the stated size before it reads what is there.
    if (bytes > available) return {};
    const QByteArray png = QByteArray::fromRawData(data, static_cast<int>(bytes));
    const std::optional<qint64> text = pngTextBytes(png);
    if (!text) return {QSize(), text};
    QBuffer buffer;
    buffer.setData(png);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return {reader.size(), text};
  }

  if (available < kBmpHeaderBytes) return {};
  const int width = static_cast<uchar>(entry[0]);
  const int height = static_cast<uchar>(entry[1]);
  // The reader takes the BMP header's values where the directory says 0, as it does, unchecked.
  return {QSize(width ? width : static_cast<int>(qFromLittleEndian<quint32>(data + 4)),
                height ? height : static_cast<int>(qFromLittleEndian<quint32>(data + 8) / 2))};
}

// The colour depth that the directory states for image `index`.
int statedDepth(const QByteArray& ico, int index) {
  return qFromLittleEndian<quint16>(entryOf(ico, index) + 6);
}

struct Image {
  QImage image;
  int depth;
};

}  // namespace

QIcon readWindowIcon(const QString& path) {
  // Only a regular file is read: Qt would wait for a writer on a named pipe of that name, forever.
  if (!QFileInfo(path).isFile()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Read once: the bytes checked below are the bytes decoded.
  QByteArray ico = file.read(kMaxFileBytes + 1);
  if (ico.size() > kMaxFileBytes) return {};

  QBuffer buffer(&ico);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer, "ico");
  reader.setAutoDetectImageFormat(false);
  if (!reader.canRead() || reader.imageCount() > kMaxImages) return {};

  QVector<Image> images;
  qint64 textBytes = 0;
  for (int index = 0; index < reader.imageCount(); ++index) {
    const Decoded next = decoded(ico, index);
    if (!next.textBytes || (textBytes += *next.textBytes) > kMaxTextBytes) return {};
    if (next.size.width() > kMaxSide || next.size.height() > kMaxSide) return {};
    // As QIcon does, the first image that cannot be read ends the reading.
    QImage image;
    if (next.size.isEmpty() || !reader.jumpToImage(index) || !reader.read(&image)) break;
    const int depth = statedDepth(ico, index);
    const auto same = std::find_if(images.begin(), images.end(), [&image](const Image& kept) {
      return kept.image.size() == image.size();
    });
    if (same == images.end()) {
      images.append({image, depth});
    } else if (depth > same->depth) {
      *same = {image, depth};
    }
  }

  QIcon icon;
  for (const Image& kept : images) icon.addPixmap(QPixmap::fromImage(kept.image));
  return icon;
}

}  // namespace veltrane
