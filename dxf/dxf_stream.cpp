#include "dxf/dxf_stream.h"

#include <cstring>

#include "dxf/dxf_insert.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

namespace {

constexpr int kBufferSize = 1 << 16;
constexpr int kJumpFill = 1 << 12;
const unsigned char kSentinel[DXF_BINARY_SENTINEL_SIZE] = {
    'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'B', 'i', 'n', 'a', 'r', 'y', ' ', 'D', 'X', 'F', '\r', '\n', 0x1A, 0x00};

// Refills the buffer from the stream; 0 when nothing more is there.
int Fill(DxfFile* f)
{
    if (f->atEnd)
        return 0;
    f->bufStart += f->bufLen;
    f->bufPos = 0;
    f->bufLen = (int)fread(f->buf, 1, (size_t)f->fillSize, f->file);
    if (f->bufLen < f->fillSize)
        f->atEnd = 1;
    f->fillSize = f->fillSize * 2 < kBufferSize ? f->fillSize * 2 : kBufferSize;
    return f->bufLen > 0;
}

// Puts the file at an absolute position, reusing the buffer when it holds the position.
int SeekTo(DxfFile* f, long pos)
{
    if (pos < 0)
        return 0;
    if (pos >= f->bufStart && pos <= f->bufStart + f->bufLen) {
        f->bufPos = (int)(pos - f->bufStart);
        return 1;
    }
    if (fseek(f->file, pos, SEEK_SET) != 0)
        return 0;
    f->bufStart = pos;
    f->bufLen = 0;
    f->bufPos = 0;
    f->atEnd = 0;
    // A jump (to a block and back) reads little; a run of reads soon reads much.
    f->fillSize = kJumpFill;
    return 1;
}

// Hands the written bytes to the stream.
int Flush(DxfFile* f)
{
    if (f->bufLen > 0 && fwrite(f->buf, 1, (size_t)f->bufLen, f->file) != (size_t)f->bufLen)
        f->failed = 1;
    f->bufLen = 0;
    return !f->failed;
}

DxfFile* NewContext(FILE* stream, int mode)
{
    DxfFile* f = (DxfFile*)MemAlloc(sizeof(DxfFile));
    if (!f)
        return nullptr;
    memset(f, 0, sizeof *f);
    f->file = stream;
    f->mode = mode;
    f->precision = 6;
    f->copyBudget = DXF_MAX_COPIES;
    f->fillSize = kBufferSize;
    f->buf = (unsigned char*)MemAlloc(kBufferSize);
    if (!f->buf)
        f = (DxfFile*)MemFree(f);
    return f;
}

}  // namespace

DxfFile* DxfOpen(const char* path, int mode)
{
    if (!path)
        return nullptr;
    if (mode & DXF_READ) {
        FILE* stream = fopen(path, "rb");
        if (!stream)
            return nullptr;
        DxfFile* f = NewContext(stream, DXF_READ);
        if (!f) {
            fclose(stream);
            return nullptr;
        }
        unsigned char head[DXF_BINARY_SENTINEL_SIZE + 2];
        int n = DxfGetBytes(f, head, (int)sizeof head) ? (int)sizeof head : 0;
        if (n == 0) {
            SeekTo(f, 0);
            n = DxfGetBytes(f, head, DXF_BINARY_SENTINEL_SIZE) ? DXF_BINARY_SENTINEL_SIZE : 0;
        }
        if (n >= DXF_BINARY_SENTINEL_SIZE && memcmp(head, kSentinel, DXF_BINARY_SENTINEL_SIZE) == 0) {
            f->mode |= DXF_BINARY;
            f->dataStart = DXF_BINARY_SENTINEL_SIZE;
            // Release 13 and later write two-byte codes: the first group 0 then starts with 0, 0.
            f->wideCodes = n == (int)sizeof head && head[22] == 0 && head[23] == 0;
        } else {
            f->mode |= DXF_ASCII;
        }
        SeekTo(f, f->dataStart);
        DxfDetectTextEncoding(f);
        return f;
    }
    if ((mode & DXF_WRITE) && (mode & DXF_ASCII)) {
        FILE* stream = fopen(path, "wb");
        if (!stream)
            return nullptr;
        DxfFile* f = NewContext(stream, DXF_WRITE | DXF_ASCII);
        if (!f) {
            fclose(stream);
            return nullptr;
        }
        return f;
    }
    return nullptr;
}

int DxfClose(DxfFile* file)
{
    if (!file)
        return 0;
    if (file->mode & DXF_WRITE)
        DxfCompleteFile(file);
    if (file->mode & DXF_WRITE)
        Flush(file);
    int ok = !file->failed;
    if (file->mode & DXF_WRITE)
        ok = fflush(file->file) == 0 && !ferror(file->file) && ok;
    ok = fclose(file->file) == 0 && ok;
    LstDestroyWith(file->blocks, MemFreeBlock);
    MemFree(file->buf);
    MemFree(file);
    return ok;
}

void DxfSetPrecision(DxfFile* file, int decimals)
{
    if (file)
        file->precision = decimals < 0 ? 0 : decimals > 16 ? 16 : decimals;
}

int DxfFailed(const DxfFile* file) { return file ? file->failed : 1; }

void DxfFail(DxfFile* file)
{
    if (file)
        file->failed = 1;
}

long DxfTell(DxfFile* file)
{
    if (!file)
        return 0;
    if (file->mode & DXF_WRITE) {
        long pos = ftell(file->file);
        return pos < 0 ? 0 : pos + file->bufLen;
    }
    return file->bufStart + file->bufPos;
}

int DxfSeekPos(DxfFile* file, long pos)
{
    return file && (file->mode & DXF_READ) && SeekTo(file, pos);
}

void DxfRewind(DxfFile* file)
{
    if (file && (file->mode & DXF_READ)) {
        SeekTo(file, file->dataStart);
        file->listContext = DXF_LIST_ANY;
    }
}

int DxfSeek(DxfFile* file, const void* arg, int how)
{
    if (!file || !(file->mode & DXF_READ))
        return 0;
    switch (how) {
    case 0:
        return DxfSeekBlock(file, (const char*)arg);
    case 1:
        return DxfSeekBlocks(file);
    case 2: {
        long start = DxfTell(file);
        if (!DxfSeekTables(file))
            return 0;
        if (arg && (!DxfFindGroupPair(file, 0, "TABLE", 2, (const char*)arg) || !DxfFindGroup(file, 70, nullptr, nullptr))) {
            SeekTo(file, start);
            return 0;
        }
        return 1;
    }
    case 3:
        if (!arg)
            return 0;
        file->listContext = DXF_LIST_ANY;
        return SeekTo(file, *(const long*)arg);
    default:
        return 0;
    }
}

int DxfGetByte(DxfFile* file)
{
    if (file->bufPos >= file->bufLen && !Fill(file))
        return -1;
    return file->buf[file->bufPos++];
}

int DxfGetBytes(DxfFile* file, void* dst, int n)
{
    unsigned char* out = (unsigned char*)dst;
    while (n > 0) {
        if (file->bufPos >= file->bufLen && !Fill(file))
            return 0;
        int take = file->bufLen - file->bufPos;
        if (take > n)
            take = n;
        memcpy(out, file->buf + file->bufPos, (size_t)take);
        file->bufPos += take;
        out += take;
        n -= take;
    }
    return 1;
}

int DxfGetLine(DxfFile* file, char* buffer, int size)
{
    int len = 0;
    int any = 0;
    for (;;) {
        if (file->bufPos >= file->bufLen && !Fill(file))
            break;
        any = 1;
        const unsigned char* start = file->buf + file->bufPos;
        int avail = file->bufLen - file->bufPos;
        const unsigned char* nl = (const unsigned char*)memchr(start, '\n', (size_t)avail);
        int chunk = nl ? (int)(nl - start) : avail;
        int room = size - 1 - len;
        int copy = chunk < room ? chunk : room;
        if (copy > 0) {
            memcpy(buffer + len, start, (size_t)copy);
            len += copy;
        }
        file->bufPos += chunk;
        if (nl) {
            file->bufPos++;
            break;
        }
    }
    if (!any)
        return -1;
    if (len > 0 && buffer[len - 1] == '\r')
        len--;
    buffer[len] = 0;
    return len;
}

int DxfPutText(DxfFile* file, const char* text, int length)
{
    if (file->bufLen + length > kBufferSize && !Flush(file))
        return 0;
    if (length > kBufferSize) {
        if (fwrite(text, 1, (size_t)length, file->file) == (size_t)length)
            return 1;
        file->failed = 1;
        return 0;
    }
    memcpy(file->buf + file->bufLen, text, (size_t)length);
    file->bufLen += length;
    return 1;
}
