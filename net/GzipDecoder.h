// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_GZIPDECODER_H
#define ORVANE_GZIPDECODER_H

#include <QByteArray>
#include <functional>
#include <memory>

struct z_stream_s;

// Decodes a gzip-encoded body as it arrives, in pieces of bounded size, so that the caller can
// count the decoded bytes before they are kept: a few megabytes of gzip may inflate to gigabytes.
class GzipDecoder
{
public:
    // Each piece is at most this long.
    static constexpr int pieceSize = 64 * 1024;
    // Returns false to stop decoding.
    using Take = std::function<bool(const QByteArray &piece)>;

    GzipDecoder();
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder &) = delete;
    GzipDecoder &operator=(const GzipDecoder &) = delete;

    // Hands the decoded pieces of the next encoded bytes to take. False when the data is not
    // gzip; stopping by take's answer is no failure.
    bool decode(const QByteArray &encoded, const Take &take);

private:
    std::unique_ptr<z_stream_s> stream;
    bool valid = false;
};

#endif // ORVANE_GZIPDECODER_H
