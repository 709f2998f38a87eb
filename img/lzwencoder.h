#pragma once

#include <QByteArray>

#include <unordered_map>

// The variable-length LZW compression of GIF image data.
//
// Codes are packed least significant bit first. The code table starts over with a clear code
// whenever it is full (4096 codes), and every code is written with the width the decoder expects
// at that point, including the final end-of-information code.
class LzwEncoder
{
public:
    // minimumCodeSize is the number of bits of a colour index (2 to 8).
    explicit LzwEncoder(int minimumCodeSize);

    // The compressed codes of the colour indices, ready to be cut into data sub-blocks.
    QByteArray encode(const QByteArray& indices);

private:
    static constexpr int MaxCodeSize = 12;
    static constexpr int MaxCodes = 1 << MaxCodeSize;

    void startTable();
    void addEntry(int prefix, quint8 index);
    void writeCode(int code);
    void flushBits();

    const int minimumCodeSize;
    const int clearCode;
    const int endCode;
    int nextCode = 0;
    int codeSize = 0;
    // (prefix code << 8 | index) -> code
    std::unordered_map<quint32, int> table;
    QByteArray output;
    quint32 bitBuffer = 0;
    int bitCount = 0;
};
