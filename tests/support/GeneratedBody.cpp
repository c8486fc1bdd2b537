// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#include "GeneratedBody.h"

#include <cstring>
#include <zlib.h>

namespace {
// Produces a body of known length in pieces, either plain or through zlib, without holding it
// whole. Both routes share position, which counts decoded bytes: the plain route advances it per
// piece sent, the gzip route per chunk fed to the compressor.
const qint64 plainPiece = 1024 * 1024;
} // namespace

GeneratedBody::GeneratedBody(const Shape &shape)
    : shape(shape)
{
    if (!shape.gzip)
        return;
    zip = std::make_unique<z_stream_s>();
    // 16 above the window bits asks for the gzip wrapper.
    deflateInit2(zip.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
}

GeneratedBody::~GeneratedBody()
{
    if (zip)
        deflateEnd(zip.get());
}

QByteArray GeneratedBody::next(int maxBytes)
{
    return zip ? nextEncoded(maxBytes) : nextPlain(maxBytes);
}

QByteArray GeneratedBody::nextPlain(qint64 maxBytes)
{
    const qint64 count = qMin(maxBytes, shape.size - position);
    QByteArray piece(static_cast<int>(count), shape.filler);
    // Copies the part of head or tail that falls inside this piece. With size 10, tail "yz" and
    // position 6, a piece of 3 covers 6 to 9 and the tail starts at 8, so only "y" lands, at
    // offset 2.
    const auto overlay = [&](const QByteArray &part, qint64 partStart) {
        const qint64 from = qMax(position, partStart);
        const qint64 to = qMin(position + count, partStart + part.size());
        if (from < to)
            memcpy(piece.data() + (from - position), part.constData() + (from - partStart),
                   size_t(to - from));
    };
    overlay(shape.head, 0);
    overlay(shape.tail, shape.size - shape.tail.size());
    position += count;
    return piece;
}

QByteArray GeneratedBody::nextEncoded(int maxBytes)
{
    QByteArray out(maxBytes, Qt::Uninitialized);
    zip->next_out = reinterpret_cast<Bytef *>(out.data());
    zip->avail_out = static_cast<uInt>(maxBytes);
    while (zip->avail_out > 0 && !encodedAll) {
        if (zip->avail_in == 0 && position < shape.size) {
            // The chunk lives in a member because zlib keeps pointing into it across calls.
            input = nextPlain(plainPiece);
            zip->next_in = reinterpret_cast<Bytef *>(input.data());
            zip->avail_in = static_cast<uInt>(input.size());
        }
        // Once the last chunk is handed over, finishing is requested on each call until the stream
        // reports its end, even if that takes several output buffers.
        const int flush = position < shape.size ? Z_NO_FLUSH : Z_FINISH;
        encodedAll = deflate(zip.get(), flush) == Z_STREAM_END;
    }
    out.resize(maxBytes - static_cast<int>(zip->avail_out));
    return out;
}
