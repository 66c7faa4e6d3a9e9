/*
 * Reads the program's Qt resources and hands each file's whole content, as raw bytes, to the wave
 * parsers, for a single sound or for every word of the voice.
 */
#include "SoundResources.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <span>

namespace korvel {

namespace {

QByteArray readResource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
}

std::span<const std::byte> bytesOf(const QByteArray& bytes)
{
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

std::optional<PcmWave> loadWaveResource(const QString& path)
{
    // The temporary byte array lives until the end of this full expression, so the span over it
    // stays valid while it is parsed.
    return parsePcmWave(bytesOf(readResource(path)));
}

Vocabulary loadVoiceResources(int outputRate)
{
    Vocabulary vocabulary;
    for (QDirIterator it(QStringLiteral(":/voice"), {QStringLiteral("*.wav")}, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        if (const std::optional<SpeechWave> wave = parseSpeechWave(bytesOf(readResource(path)))) {
            // The word's key is the file name without its last suffix, so "seven.wav" is found as
            // "seven"; files that do not parse are skipped.
            vocabulary.emplace(QFileInfo(path).completeBaseName().toStdString(), spokenWord(*wave, outputRate));
        }
    }
    return vocabulary;
}

}  // namespace korvel
