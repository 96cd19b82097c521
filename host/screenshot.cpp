/*
 * Copies a rectangle of the screen into memory and writes it as a PNG through the Windows Imaging
 * Component. The arguments and the target folder are checked first, then the pixels are captured,
 * and only then is the file opened, so a failed capture leaves an existing file untouched. The
 * encoding is one chain of steps that stops at the first failure, whose step name and system
 * message become the error text.
 */
#include "host/screenshot.h"

#include <wincodec.h>

#include <string>
#include <vector>

#include "host/extensions.h"

namespace {

// Holds one COM reference and gives it back at the end of the scope. Taking its address hands out
// the inner pointer for a creating call to fill; nothing is released at that point, so each holder
// is to be filled once.
template <typename T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// The screen's pixels as rows of blue, green, red bytes, top row first.
bool CaptureBgr(const RECT& area, std::vector<BYTE>* pixels, UINT* stride, std::string* error) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, which is the row order WritePixels expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool good = bitmap != nullptr;
    if (good) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        // CAPTUREBLT brings layered windows into the copy as well.
        good = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top,
                      SRCCOPY | CAPTUREBLT) != 0;
        // GDI may batch its drawing, so it is flushed before the bits are read directly. Bitmap
        // rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets a stride
        // of 16.
        GdiFlush();
        *stride = (width * 3 + 3) & ~3u;
        if (good)
            pixels->assign(static_cast<BYTE*>(bits), static_cast<BYTE*>(bits) + *stride * height);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!good)
        *error = "cannot copy the screen";
    return good;
}

// The system's words for a failure code, the code itself only where there are none.
std::string Words(HRESULT result) {
    // An HRESULT that wraps a Win32 error is looked up by its low 16 bits: 0x80070005 becomes
    // error 5.
    if (HRESULT_FACILITY(result) == FACILITY_WIN32)
        return SystemMessage(HRESULT_CODE(result));
    char text[512] = "";
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, static_cast<DWORD>(result), 0, text, sizeof text,
                                  nullptr);
    // System messages end in a full stop and a line break; both go, so that the code can follow in
    // brackets on the same line.
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                          text[length - 1] == ' ' || text[length - 1] == '.'))
        text[--length] = '\0';
    wsprintfA(text + length, length ? " (0x%08lX)" : "error 0x%08lX",
              static_cast<unsigned long>(result));
    return text;
}

// Passes success through as true, so that calls can be joined with && and the error keeps the step
// that failed.
bool Check(HRESULT result, const char* step, std::string* error) {
    if (SUCCEEDED(result))
        return true;
    *error = std::string(step) + ": " + Words(result);
    return false;
}

// Where the picture would go, when that folder is not there.
bool FolderMissing(const std::string& path, std::string* folder) {
    const size_t cut = path.find_last_of("/\\");
    // A bare file name goes to the current folder and a single leading slash means the root, so
    // neither has a folder to look for.
    if (cut == std::string::npos || cut == 0)
        return false;
    *folder = path.substr(0, cut);
    const DWORD attributes = GetFileAttributesA(folder->c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool SaveScreenPng(const RECT& area, const std::string& path, std::string* error) {
    const UINT width = area.right - area.left, height = area.bottom - area.top;
    // The edges are compared as signed numbers, because width and height are unsigned and would
    // wrap to huge values for a reversed rectangle.
    if (area.right <= area.left || area.bottom <= area.top) {
        *error = "nothing to take a picture of";
        return false;
    }
    std::string folder;
    if (FolderMissing(path, &folder)) {
        *error = "cannot write " + path + ": there is no folder " + folder;
        return false;
    }
    std::vector<BYTE> pixels;
    UINT stride = 0;
    if (!CaptureBgr(area, &pixels, &stride, error))
        return false;
    wchar_t widePath[MAX_PATH];
    // The length -1 converts the closing zero too. The call returns 0 when the result does not fit
    // in MAX_PATH characters.
    if (!MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH)) {
        *error = "path too long: " + path;
        return false;
    }
    // This fails if the thread already runs COM in another mode, but COM is usable then, so the
    // work goes on. Only a successful call, S_FALSE included, is balanced by CoUninitialize below.
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool good;
    {
        Released<IWICImagingFactory> factory;
        Released<IWICStream> stream;
        Released<IWICBitmapEncoder> encoder;
        Released<IWICBitmapFrameEncode> frame;
        Released<IPropertyBag2> options;
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        good = Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, reinterpret_cast<void**>(&factory)),
                     "creating the imaging factory", error) &&
               Check(factory->CreateStream(&stream), "creating a stream", error) &&
               Check(stream->InitializeFromFilename(widePath, GENERIC_WRITE),
                     "opening the file", error) &&
               Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder),
                     "creating the encoder", error) &&
               Check(encoder->Initialize(stream.p, WICBitmapEncoderNoCache), "starting the encoder",
                     error) &&
               Check(encoder->CreateNewFrame(&frame, &options), "creating a frame", error) &&
               Check(frame->Initialize(options.p), "starting the frame", error) &&
               Check(frame->SetSize(width, height), "sizing the frame", error) &&
               Check(frame->SetPixelFormat(&format), "setting the pixel format", error);
        // SetPixelFormat may put the nearest format it supports into its argument. The captured
        // bytes are blue, green, red, so another format would misread them.
        if (good && format != GUID_WICPixelFormat24bppBGR) {
            *error = "the PNG encoder does not take 24-bit pixels";
            good = false;
        }
        // The frame has to be committed before the encoder, and the file is complete only after
        // both.
        good = good &&
               Check(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()),
                                        pixels.data()),
                     "writing the pixels", error) &&
               Check(frame->Commit(), "finishing the frame", error) &&
               Check(encoder->Commit(), "finishing the file", error);
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    if (!good)
        *error = "cannot write " + path + ": " + *error;
    return good;
}
