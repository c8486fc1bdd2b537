// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orvane developers

#ifndef ORVANE_TEST_GENERATEDBODY_H
#define ORVANE_TEST_GENERATEDBODY_H

#include <QByteArray>
#include <QMetaType>
#include <memory>

struct z_stream_s;

// A body made piece by piece while it is sent, so that a server can send far more than it
// holds: the head, filler bytes, then the tail, `size` bytes in all before any encoding.
class GeneratedBody
{
public:
    struct Shape
    {
        qint64 size = 0;
        QByteArray head;
        QByteArray tail;
        // Sent gzip-encoded; size is still the decoded length.
        bool gzip = false;
        char filler = 'x';
    };

    explicit GeneratedBody(const Shape &shape);
    ~GeneratedBody();
    GeneratedBody(const GeneratedBody &) = delete;
    GeneratedBody &operator=(const GeneratedBody &) = delete;

    // The next at most maxBytes of what goes on the wire; empty once all is out.
    QByteArray next(int maxBytes);

private:
    QByteArray nextPlain(qint64 maxBytes);
    QByteArray nextEncoded(int maxBytes);

    const Shape shape;
    qint64 position = 0;
    std::unique_ptr<z_stream_s> zip;
    QByteArray input;
    bool encodedAll = false;
};

Q_DECLARE_METATYPE(GeneratedBody::Shape)

#endif // ORVANE_TEST_GENERATEDBODY_H
