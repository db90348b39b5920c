#pragma once
// JPEG files from pictures, by libjpeg-turbo with its defaults (baseline, 4:2:0) at the
// encoder's default quality. Transparent pixels are laid onto white; RGB32 and premultiplied
// ARGB32 pictures reach the encoder row by row without a converted copy of the whole picture.
//
//   const QString name = picture::SaveAsNewJpegFile(image, folder, stem); // "<folder>/<stem>.jpg"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quill::picture {

inline constexpr int kDefaultJpegQuality = 75;

// The picture encoded; throws Exception with the encoder's message when it fails, or for a
// null picture.
QByteArray EncodeJpeg(const QImage& yImage, int yQuality = kDefaultJpegQuality);

// Writes the bytes into a new file in yFolder named yStem + yExtension, or, when that name
// is taken, yStem + "-1", "-2", ... + yExtension. The file is created exclusively (an
// existing file or link of that name is never opened); a file written in part is removed.
// Returns the full name; throws Exception when no file could be written.
QString WriteNewFile(const QString& yFolder, const QString& yStem, const QString& yExtension,
                     const QByteArray& yBytes);

// Both in one: the picture as a new ".jpg" file.
QString SaveAsNewJpegFile(const QImage& yImage, const QString& yFolder, const QString& yStem,
                          int yQuality = kDefaultJpegQuality);

} // namespace quill::picture
