#pragma once
// Numbers and bytes read out of a file format's bytes, each read after a bounds check by the caller
// (has()), so that a length or an offset a file states never leads outside its bytes. Font tables
// store their numbers big-endian, zip archives little-endian.

#include <QByteArray>

namespace ostrel {

class ByteReader {
public:
    explicit ByteReader(const QByteArray& data) : data_(data) {}

    qint64 size() const { return data_.size(); }
    // Whether `length` bytes from `offset` lie inside the bytes.
    bool has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= data_.size() && length <= data_.size() - offset;
    }
    quint32 u16be(qint64 offset) const { return (byte(offset) << 8) | byte(offset + 1); }
    quint32 u32be(qint64 offset) const { return (u16be(offset) << 16) | u16be(offset + 2); }
    quint32 u16le(qint64 offset) const { return byte(offset) | (byte(offset + 1) << 8); }
    quint32 u32le(qint64 offset) const { return u16le(offset) | (u16le(offset + 2) << 16); }
    QByteArray bytes(qint64 offset, qint64 length) const { return data_.mid(offset, length); }

private:
    quint32 byte(qint64 offset) const { return static_cast<quint8>(data_[static_cast<qsizetype>(offset)]); }
    const QByteArray& data_;
};

} // namespace ostrel
