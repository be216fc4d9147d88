/*
 * Derives the box a picture is fitted into from the job's size settings.
 */
#include "engine/ImageTargetBox.h"

ImageBox TargetBoxFor(const ImageJob& job, int64_t width, int64_t height) {
    if (job.customSizeOn != 0 && job.boxWidth > 0 && job.boxHeight > 0) {
        return {job.boxWidth, job.boxHeight};
    }
    if (job.ratioIndex >= 1 && job.ratioIndex <= 5) {
        // With width 1000 and k 3: 1000 - 300 = 700 wide, and 11200/9 = 1244 high.
        const int64_t newWidth = width - (job.ratioIndex * width) / 10;
        return {newWidth, (16 * newWidth) / 9};
    }
    return {width, height};
}
