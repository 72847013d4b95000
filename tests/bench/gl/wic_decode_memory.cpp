// Where the Imaging Component's decoder spends memory on a large picture: the process's
// peak working set after each step the saver takes (factory, decoder, frame, one band of
// rows), and whether the frame can decode at a smaller size while reading (the scaled
// source interface). Built and run by wic-decode-memory.sh.
#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <vector>

namespace {

// The frame's scaled-source interface, declared here as the mingw headers lack it.
struct ScaledSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect*, UINT, UINT, WICPixelFormatGUID*,
                                                 WICBitmapTransformOptions, UINT, UINT, BYTE*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT*, UINT*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID*) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions, BOOL*) = 0;
};
const GUID kScaledSource = {0x3b16811b, 0x6a43, 0x4ec9, {0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40}};

unsigned long PeakKiB() {
    struct Counters {
        DWORD cb, faults;
        SIZE_T peak, current, rest[6];
    } counters{};
    counters.cb = sizeof counters;
    using Get = BOOL(WINAPI*)(HANDLE, void*, DWORD);
    const auto get = reinterpret_cast<Get>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("psapi.dll"), "GetProcessMemoryInfo")));
    if (!get || !get(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<unsigned long>(counters.peak / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    CoInitialize(nullptr);
    IWICImagingFactory* factory = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    WCHAR path[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, path, MAX_PATH);
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(&factory))))
        return 1;
    std::printf("factory made:    peak %lu KiB\n", PeakKiB());
    if (FAILED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                  &decoder)))
        return 1;
    std::printf("decoder made:    peak %lu KiB\n", PeakKiB());
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetFrame(0, &frame)) || FAILED(frame->GetSize(&width, &height))) return 1;
    std::printf("frame %ux%u:  peak %lu KiB\n", width, height, PeakKiB());
    ScaledSource* scaled = nullptr;
    const HRESULT asked = frame->QueryInterface(kScaledSource, reinterpret_cast<void**>(&scaled));
    std::printf("scaled source:   %s (0x%08lX)\n", scaled ? "offered" : "not offered", static_cast<unsigned long>(asked));
    if (scaled) {
        UINT w = width / 8, h = height / 8;
        scaled->GetClosestSize(&w, &h);
        std::printf("closest to 1/8:  %ux%u\n", w, h);
        scaled->Release();
    }
    const UINT stride = (width * 4 + 3) / 4 * 4;
    std::vector<BYTE> band(static_cast<size_t>(stride) * 32);
    const WICRect rect{0, 0, static_cast<INT>(width), 32};
    const HRESULT copied = frame->CopyPixels(&rect, stride, static_cast<UINT>(band.size()), band.data());
    std::printf("first band:      peak %lu KiB (0x%08lX)\n", PeakKiB(), static_cast<unsigned long>(copied));
    frame->Release();
    decoder->Release();
    factory->Release();
    return 0;
}
