#include "engine/ImageCompressor.h"

#include <exception>
#include <stdexcept>

#include "engine/ClaimedFile.h"
#include "engine/EngineLog.h"
#include "engine/FileBytes.h"
#include "engine/ImageContent.h"
#include "engine/ImageMethods.h"
#include "engine/ImageOutputPlan.h"
#include "engine/MagickSetup.h"
#include "engine/OutputPath.h"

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
        case ImageMethod::Unsupported:
            break;
    }
    throw std::logic_error("no method for this file");
}

// The result is made in memory first and only then written, so a failing job never claims a name.
void Compress(const ImageJob& job, ImageJobResult& result) {
    const ImageOutputPlan plan = PlanImageOutput(job.sourcePath, job.imageType);
    if (plan.method == ImageMethod::Unsupported) {
        result.error = "not a JPG, PNG, BMP or GIF file: " + job.sourcePath;
        return;
    }
    const std::optional<std::string> source = ReadFileBytes(job.sourcePath, result.error);
    if (!source) {
        return;
    }
    if (DetectImageContent(*source) == ImageContent::Unknown) {
        result.error = "not a JPEG, PNG, BMP or GIF image: " + job.sourcePath;
        return;
    }
    EnsureMagickInitialized();
    const std::string compressed = RunMethod(plan.method, job, *source);

    ClaimedFile output;
    Result<void> written =
        output.Claim([&] { return MakeUniqueOutputPath(job.outputDir, plan.fileName, plan.extension); });
    if (written) {
        written = output.WriteAll(compressed);
    }
    if (!written) {
        result.error = written.error().message;
        return;
    }
    output.Keep();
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
        result.error = e.what();
    } catch (...) {
        result.error = "unknown error";
    }
    if (!result.written) {
        result.outputPath.clear();
        EngineLog("%s\n", result.error.c_str());
    }
    return result;
}
