// Picture decoding through the Imaging Component or the OLE picture loader; see
// picture_decoder.h.
#include "picture_decoder.h"

#include <ole2.h>
#include <olectl.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <new>

#include "module.h"
#include "picture_header.h"
#include "scene_view.h"
#include "texture_image.h"

namespace {

// ole32, for COM itself, kept once loaded; CoInitialize once per process (the saver's
// one thread; the dialog runs on it too).
const Module& Ole32() {
    static const Module& ole = *new Module(Module::FromSystemDirectory("ole32.dll"));
    // The lambda runs on the first call only. Its result is not used afterwards, so a failed
    // CoInitialize shows up only as later COM calls failing.
    static const bool initialised = [] {
        using Init = HRESULT(WINAPI*)(LPVOID);
        const auto init = ole.Find<Init>("CoInitialize");
        return init && SUCCEEDED(init(nullptr));
    }();
    (void)initialised;
    return ole;
}

// Holds one COM reference and releases it when it goes out of scope. The & operator hands out the
// pointer's own slot, so creation calls and QueryInterface write straight into it.
template <typename T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

std::wstring Wide(const std::string& text) {
    // The first call asks for the length including the terminator. For "abc", n is 4; the string
    // is sized to 4 for the conversion, then cut to 3.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], n);
    wide.resize(static_cast<std::size_t>(n - 1));
    return wide;
}


// Runs the scaler over `rows` (source row 0 first, `bpp` bytes a pixel: blue-green-red and
// perhaps alpha) into `out`; `topDown` when row 0 is the picture's top row (the output is
// stored bottom-up either way). Alpha, where there is one, darkens towards black.
bool Scale(const ScaledRows::RowSource& rows, int width, int height, int bpp, bool topDown, int maxSide,
           ScaledPicture& out, std::string& why) {
    // ScaledRows pulls source rows through `rows` as it needs them. An invalid one (no pixels) is
    // the only case reported before any row is read.
    ScaledRows scaled(rows, width, height, bpp, maxSide);
    if (!scaled.Valid()) {
        why = "has no pixels";
        return false;
    }
    out.width = scaled.Width();
    out.height = scaled.Height();
    const std::size_t stride = static_cast<std::size_t>(DibStride(out.width, 3));
    out.rows.assign(stride * static_cast<std::size_t>(out.height), 0);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(out.width) * bpp);
    for (int y = 0; y < out.height; ++y) {
        // Next fails when the row source returns null: a band that could not be read, or a row
        // past the picture's end.
        if (!scaled.Next(row.data())) {
            why = "could not be decoded to its end";
            return false;
        }
        // Output row y goes to height-1-y when the source is top-down. With height 4, row 0 is
        // stored as row 3, so the bottom-up layout holds for both loaders.
        std::uint8_t* to = &out.rows[static_cast<std::size_t>(topDown ? out.height - 1 - y : y) * stride];
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = &row[static_cast<std::size_t>(x) * bpp];
            const unsigned alpha = bpp == 4 ? p[3] : 255u;
            // Multiplies each channel by alpha and rounds to nearest. Blue 200 with alpha 128
            // gives (25600+127)/255 = 100; with alpha 255 it stays 200.
            for (int c = 0; c < 3; ++c) *to++ = static_cast<std::uint8_t>((p[c] * alpha + 127) / 255);
        }
    }
    return true;
}

// Rows fetched from a loader at a time. Only one band is held, so memory grows with the width and
// not with the height.
constexpr int kBandRows = 32;

bool DecodeWithImaging(const std::string& path, int maxSide, ScaledPicture& out, std::string& why) {
    using Create = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    const auto create = Ole32().Find<Create>("CoCreateInstance");
    ComPtr<IWICImagingFactory> factory;
    if (!create || FAILED(create(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory)))) {
        why = "cannot be read: this Windows has no Imaging Component";
        return false;
    }
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    const std::wstring wide = Wide(path);
    if (FAILED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height))) {
        why = "is not a picture the Imaging Component reads";
        return false;
    }
    // The real sides are checked against the saver's limits before any pixel is copied, whatever
    // the header claimed.
    if (TooLarge(width, height, why)) return false;
    // Rows in 24-bit blue-green-red as they stand, or else converted to 32-bit with alpha,
    // which every converter makes from every format (palettes, grey, 16 bits a channel...).
    WICPixelFormatGUID format{};
    IWICBitmapSource* source = frame.p;
    int bpp = 3;
    // A frame whose format cannot be read is treated like any other format and goes through the
    // converter.
    if (FAILED(frame->GetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
        if (FAILED(factory->CreateFormatConverter(&converter)) ||
            FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                         WICBitmapPaletteTypeCustom))) {
            why = "cannot be turned into 32-bit colour";
            return false;
        }
        source = converter.p;
        bpp = 4;
    }
    // Rows are padded to 4 bytes: width 10 at 3 bytes a pixel gives 30, rounded to 32.
    const UINT stride = (width * static_cast<UINT>(bpp) + 3) / 4 * 4;
    std::vector<std::uint8_t> band(static_cast<std::size_t>(stride) * kBandRows);
    int bandFirst = -1, bandCount = 0;
    HRESULT copied = S_OK;
    // Keeps one band cached; a row outside it reloads a band starting at that row. With height 70,
    // a request for row 64 copies 6 rows. A request at or past the height gives count <= 0 and
    // null.
    const ScaledRows::RowSource rows = [&](int row) -> const std::uint8_t* {
        if (row < bandFirst || row >= bandFirst + bandCount) {
            const int count = std::min(kBandRows, static_cast<int>(height) - row);
            const WICRect rect{0, row, static_cast<INT>(width), count};
            if (count <= 0 ||
                FAILED(copied = source->CopyPixels(&rect, stride, static_cast<UINT>(band.size()), band.data())))
                return nullptr;
            bandFirst = row;
            bandCount = count;
        }
        return band.data() + static_cast<std::size_t>(row - bandFirst) * stride;
    };
    if (Scale(rows, static_cast<int>(width), static_cast<int>(height), bpp, true, maxSide, out, why)) return true;
    char code[16];
    // Appended whenever scaling fails. When no CopyPixels call failed, the code shown is S_OK's.
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(copied));
    why += std::string(" (error ") + code + ")";
    return false;
}

// Largest file the OLE loader is given: it reads the whole file into memory first.
constexpr DWORD kMaxOleFile = 64u << 20;

bool DecodeWithOlePicture(const std::string& path, int maxSide, ScaledPicture& out, std::string& why) {
    static const Module& oleaut = *new Module(Module::FromSystemDirectory("oleaut32.dll"));
    using Load = HRESULT(WINAPI*)(LPSTREAM, LONG, BOOL, REFIID, LPVOID*);
    using MakeStream = HRESULT(WINAPI*)(HGLOBAL, BOOL, LPSTREAM*);
    const auto load = oleaut.Find<Load>("OleLoadPicture");
    const auto makeStream = Ole32().Find<MakeStream>("CreateStreamOnHGlobal");
    if (!load || !makeStream) {
        why = "cannot be read: this Windows has no OLE picture loader";
        return false;
    }
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why = "cannot be opened";
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    // An empty file, or one over kMaxOleFile, gets no memory, so `read` is false and the message
    // below names the reason.
    HGLOBAL memory = size && size <= kMaxOleFile ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
    DWORD got = 0;
    void* bytes = memory ? GlobalLock(memory) : nullptr;
    const bool read = bytes && ReadFile(file, bytes, size, &got, nullptr) && got == size;
    if (bytes) GlobalUnlock(memory);
    CloseHandle(file);
    ComPtr<IStream> stream;
    // With TRUE, the stream frees the memory when it is released. The memory is freed here only
    // when no stream took it.
    if (!read || FAILED(makeStream(memory, TRUE, &stream))) {
        if (memory) GlobalFree(memory);
        why = size > kMaxOleFile ? "is too large a file for the OLE picture loader" : "cannot be read";
        return false;
    }
    ComPtr<IPicture> picture;
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    // Only bitmap-type pictures are taken; other picture types are refused with the same message
    // as a load failure.
    if (FAILED(load(stream.p, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture))) ||
        FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP || FAILED(picture->get_Handle(&handle))) {
        why = "is not a bitmap, JPEG or GIF picture the OLE loader reads";
        return false;
    }
    const HBITMAP bitmap = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
        why = "has no pixels";
        return false;
    }
    if (TooLarge(info.bmWidth, info.bmHeight, why)) return false;
    // GetDIBits hands the rows out bottom-up, a band at a time, in 24-bit colour.
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = info.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    // The source is asked for 24-bit rows, so stride is the DIB stride of the bitmap's width at 3
    // bytes a pixel.
    const std::size_t stride = static_cast<std::size_t>(DibStride(info.bmWidth, 3));
    std::vector<std::uint8_t> band(stride * kBandRows);
    int bandFirst = -1, bandCount = 0;
    const HDC dc = CreateCompatibleDC(nullptr);
    const ScaledRows::RowSource rows = [&](int row) -> const std::uint8_t* {
        if (row < bandFirst || row >= bandFirst + bandCount) {
            const int count = std::min(kBandRows, static_cast<int>(info.bmHeight) - row);
            // A fresh copy of the format for each call, so every band is asked for with the format
            // set up above.
            BITMAPINFO bandFormat = format;
            if (count <= 0 || GetDIBits(dc, bitmap, static_cast<UINT>(row), static_cast<UINT>(count), band.data(),
                                        &bandFormat, DIB_RGB_COLORS) != count)
                return nullptr;
            bandFirst = row;
            bandCount = count;
        }
        return band.data() + static_cast<std::size_t>(row - bandFirst) * stride;
    };
    const bool scaled = Scale(rows, info.bmWidth, info.bmHeight, 3, false, maxSide, out, why);
    // The DC is deleted only after Scale, since the row source uses it for every band.
    DeleteDC(dc);
    return scaled;
}

}  // namespace

bool TooLarge(long long width, long long height, std::string& why) {
    if (PictureSizeAcceptable(width, height)) return false;
    why = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the saver reads";
    return true;
}

bool HeaderClaimsTooMuch(const std::vector<std::uint8_t>& header, std::string& why) {
    const PictureHeader claimed = ReadPictureHeader(header.data(), header.size());
    // A header that gives no size (width or height 0) is not refused here; the loader's own size
    // check decides later.
    return claimed.width && claimed.height && TooLarge(claimed.width, claimed.height, why);
}

bool DecodePicture(const std::string& path, const std::vector<std::uint8_t>& header, PictureLoader loader,
                   int maxSide, ScaledPicture& out, std::string& why) {
    out = ScaledPicture{};
    if (HeaderClaimsTooMuch(header, why)) return false;
    // The OLE loader is tried only on files whose first bytes are a format ReadPictureHeader
    // recognises.
    if (loader == PictureLoader::OlePicture &&
        ReadPictureHeader(header.data(), header.size()).format == PictureFormat::Unknown) {
        why = "is not a bitmap, JPEG or GIF picture";
        return false;
    }
    try {
        return loader == PictureLoader::Imaging ? DecodeWithImaging(path, maxSide, out, why)
                                                : DecodeWithOlePicture(path, maxSide, out, why);
    } catch (const std::bad_alloc&) {
        // A failed allocation may come mid-scale; out is reset so no partial rows are left behind.
        out = ScaledPicture{};
        why = "does not fit in memory";
        return false;
    }
}

std::string ReadablePictureTypes() {
    std::string types;
    using Create = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    const auto create = Ole32().Find<Create>("CoCreateInstance");
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IEnumUnknown> codecs;
    if (create &&
        SUCCEEDED(create(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault, &codecs))) {
        for (;;) {
            ComPtr<IUnknown> item;
            ULONG fetched = 0;
            // Stops at the end of the list or on any failure. A codec that gives no info or no
            // extensions is skipped.
            if (codecs->Next(1, &item, &fetched) != S_OK || fetched != 1) break;
            ComPtr<IWICBitmapCodecInfo> info;
            if (FAILED(item->QueryInterface(IID_IWICBitmapCodecInfo, reinterpret_cast<void**>(&info)))) continue;
            WCHAR extensions[256] = L"";
            UINT length = 0;
            if (FAILED(info->GetFileExtensions(256, extensions, &length))) continue;
            char narrow[256] = "";
            // Each codec's extensions are already a comma-separated list, so joining them with a
            // comma keeps one flat list.
            WideCharToMultiByte(CP_ACP, 0, extensions, -1, narrow, sizeof narrow, nullptr, nullptr);
            types += types.empty() ? "" : ",";
            types += narrow;
        }
    }
    // The fallback is used whenever the Imaging Component yields nothing: it is missing, or
    // enumerates no decoders.
    return types.empty() ? ".bmp,.dib,.jpg,.jpeg,.jpe,.jfif,.gif" : types;
}
