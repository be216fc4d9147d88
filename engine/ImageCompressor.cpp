#include "engine/ImageCompressor.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/ClaimedFile.h"
#include "engine/FileBytes.h"
#include "engine/ImageContent.h"
#include "engine/ImageFailure.h"
#include "engine/ImageMethods.h"
#include "engine/ImageOutputPlan.h"
#include "engine/LosslessFinish.h"
#include "engine/MagickSetup.h"
#include "engine/OutputPath.h"
#include "platform/Log.h"

namespace {

std::string RunMethod(ImageMethod method, const ImageJob& job, const std::string& source) {
    switch (method) {
        case ImageMethod::Jpeg:
            return CompressJpeg(job, source);
        case ImageMethod::Png:
            return CompressPng(job, source);
        case ImageMethod::Bmp:
            return CompressBmp(job, source);
        case ImageMethod::Gif:
            return CompressGif(job, source);
        case ImageMethod::Webp:
            return CompressPhoto(job, source, "WEBP");
        case ImageMethod::Avif:
            return CompressPhoto(job, source, "AVIF");
        case ImageMethod::Heic:
            return CompressPhoto(job, source, "HEIC");
        case ImageMethod::Unsupported:
            break;
    }
    throw std::logic_error("no method for this file");
}

// PNG and GIF results get a lossless pass by an optimiser program when one is installed, allowed half as
// much time again as the compression took: a job takes at most half as long again as without it. (With
// as much time again, zopflipng ran out of it on most large photos and only doubled their time.)
std::string FinishResult(ImageMethod method, std::string compressed, const ImageJob& job,
                         std::chrono::steady_clock::duration took) {
    if (method != ImageMethod::Png && method != ImageMethod::Gif) {
        return compressed;
    }
    const FinishFormat format = method == ImageMethod::Png ? FinishFormat::Png : FinishFormat::Gif;
    std::optional<std::string> finished =
        FinishLosslessly(format, compressed, job.tempDir,
                         std::chrono::duration_cast<std::chrono::milliseconds>(took / 2), job.stop);
    return finished ? std::move(*finished) : std::move(compressed);
}

void Fail(ImageJobResult& result, ImageFailure failure, std::string detail) {
    result.error = PlainImageFailure(failure);
    result.detail = std::move(detail);
}

// The result is made in memory first and only then written, so a failing job never claims a name.
void Compress(const ImageJob& job, ImageJobResult& result) {
    const ImageOutputPlan plan = PlanImageOutput(job.sourcePath, job.imageType);
    if (plan.method == ImageMethod::Unsupported) {
        result.error = "not a JPG, PNG, BMP, GIF, WebP, AVIF or HEIC file";
        result.detail = job.sourcePath;
        return;
    }
    std::string readError;
    const std::optional<std::string> source = ReadFileBytes(job.sourcePath, readError);
    if (!source) {
        Fail(result, ImageFailureOfText(readError), readError);
        return;
    }
    if (source->empty()) {
        Fail(result, ImageFailure::Damaged, "empty file: " + job.sourcePath);
        return;
    }
    if (DetectImageContent(*source) == ImageContent::Unknown) {
        Fail(result, ImageFailure::NotAPicture,
             "not a JPEG, PNG, BMP, GIF, WebP, AVIF or HEIC image: " + job.sourcePath);
        return;
    }
    EnsureMagickInitialized();
    const auto start = std::chrono::steady_clock::now();
    std::string compressed = RunMethod(plan.method, job, *source);
    compressed =
        FinishResult(plan.method, std::move(compressed), job, std::chrono::steady_clock::now() - start);
    if (job.stop.stop_requested()) {
        throw ImageJobStopped();
    }

    // Written under a hidden partial name and given its final name only once complete, atomically, so
    // no one ever sees half a picture under the result's name and no file is overwritten.
    ClaimedFile output;
    int attempt = 0;
    Result<void> written = output.Claim(
        [&] { return PartialOutputPath(job.outputDir, plan.fileName, plan.extension, ++attempt); });
    if (written) {
        written = output.WriteAll(compressed);
    }
    if (written && job.stop.stop_requested()) {
        throw ImageJobStopped();
    }
    if (written) {
        const auto kept = ApplyResultPolicy(output.path(), job.sourcePath, job.resultPolicy);
        written = kept ? Result<void>() : std::unexpected(kept.error());
        result.kept = kept && *kept;
    }
    if (written) {
        written = output.MoveToFreeName(
            [&] { return MakeUniqueOutputPath(job.outputDir, plan.fileName, plan.extension); });
    }
    if (!written) {
        Fail(result, ImageFailureOfErrno(written.error().code), written.error().message);
        return;
    }
    result.written = true;
    result.outputPath = output.path();
}

}  // namespace

ImageJobResult CompressImageJob(const ImageJob& job) {
    ImageJobResult result;
    result.taskId = job.taskId;
    try {
        Compress(job, result);
    } catch (const std::exception& e) {
        // Whatever the library made of an operation it was asked to give up, the job was stopped.
        Fail(result, job.stop.stop_requested() ? ImageFailure::Stopped : ImageFailureOf(e), e.what());
    } catch (...) {
        Fail(result, ImageFailure::Other, "unknown error");
    }
    if (!result.written) {
        result.outputPath.clear();
        platform::LogWarning("%s: %s (%s)\n", job.sourcePath.c_str(), result.error.c_str(),
                             result.detail.c_str());
    }
    return result;
}
