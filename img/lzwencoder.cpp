#include "lzwencoder.h"

LzwEncoder::LzwEncoder(int minimumCodeSize)
    : minimumCodeSize(minimumCodeSize)
    , clearCode(1 << minimumCodeSize)
    , endCode(clearCode + 1)
{}

QByteArray LzwEncoder::encode(const QByteArray& indices)
{
    output.clear();
    bitBuffer = 0;
    bitCount = 0;
    startTable();
    writeCode(clearCode);
    if (!indices.isEmpty()) {
        int prefix = quint8(indices[0]);
        for (qsizetype i = 1; i < indices.size(); ++i) {
            const quint8 index = quint8(indices[i]);
            const auto found = table.find(quint32(prefix) << 8 | index);
            if (found != table.end()) {
                prefix = found->second;
                continue;
            }
            writeCode(prefix);
            addEntry(prefix, index);
            prefix = index;
        }
        writeCode(prefix);
        // The decoder has added one more entry by the time it reads the end code, and widens
        // its codes as soon as that entry reaches the next power of two.
        if (nextCode >= (1 << codeSize) && codeSize < MaxCodeSize)
            ++codeSize;
    }
    writeCode(endCode);
    flushBits();
    return output;
}

void LzwEncoder::startTable()
{
    table.clear();
    nextCode = endCode + 1;
    codeSize = minimumCodeSize + 1;
}

void LzwEncoder::addEntry(int prefix, quint8 index)
{
    const int code = nextCode++;
    table.emplace(quint32(prefix) << 8 | index, code);
    if (code >= (1 << codeSize) && codeSize < MaxCodeSize)
        ++codeSize;
    if (nextCode == MaxCodes) {
        writeCode(clearCode);
        startTable();
    }
}

void LzwEncoder::writeCode(int code)
{
    bitBuffer |= quint32(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
        output.append(char(bitBuffer & 0xff));
        bitBuffer >>= 8;
        bitCount -= 8;
    }
}

void LzwEncoder::flushBits()
{
    if (bitCount > 0)
        output.append(char(bitBuffer & 0xff));
    bitBuffer = 0;
    bitCount = 0;
}
