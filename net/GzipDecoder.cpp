// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "net/GzipDecoder.h"

#include <zlib.h>

GzipDecoder::GzipDecoder()
    : stream(std::make_unique<z_stream_s>())
{
    // 16 above the window bits: a gzip wrapper, not zlib's own.
    valid = inflateInit2(stream.get(), 15 + 16) == Z_OK;
}

GzipDecoder::~GzipDecoder()
{
    if (valid) {
        inflateEnd(stream.get());
    }
}

bool GzipDecoder::decode(const QByteArray &encoded, const Take &take)
{
    if (!valid) {
        return false;
    }
    stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(encoded.constData()));
    stream->avail_in = static_cast<uInt>(encoded.size());
    QByteArray piece(pieceSize, Qt::Uninitialized);
    // Also goes on while the output is full: zlib may hold decoded bytes the piece had no room for.
    bool more = true;
    while (more) {
        stream->next_out = reinterpret_cast<Bytef *>(piece.data());
        stream->avail_out = pieceSize;
        const int result = inflate(stream.get(), Z_NO_FLUSH);
        const int made = pieceSize - static_cast<int>(stream->avail_out);
        const bool stuck = result == Z_BUF_ERROR && made == 0 && stream->avail_in > 0;
        if ((result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) || stuck) {
            return false;
        }
        if (made > 0 && !take(piece.left(made))) {
            return true;
        }
        // A body may hold several gzip members one after the other.
        if (result == Z_STREAM_END && inflateReset(stream.get()) != Z_OK) {
            return false;
        }
        more = stream->avail_in > 0 || stream->avail_out == 0;
    }
    return true;
}
