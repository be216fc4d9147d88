<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BatchSummary</name>
    <message>
        <source>节省 %1</source>
        <translation>saved %1</translation>
    </message>
    <message>
        <source>已完成 %1 / %2 · %3</source>
        <translation>Done %1 / %2 · %3</translation>
    </message>
    <message>
        <source>完成 %1 个，失败 %2 个</source>
        <translation>%1 finished, %2 failed</translation>
    </message>
    <message>
        <source>，保留原文件 %1 个</source>
        <translation>, %1 originals kept</translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>请输入图片的宽度!</source>
        <translation>Please enter the picture width!</translation>
    </message>
    <message>
        <source>图片宽度必须为数字!</source>
        <translation>The picture width must be a number!</translation>
    </message>
    <message>
        <source>请输入图片的高度!</source>
        <translation>Please enter the picture height!</translation>
    </message>
    <message>
        <source>图片高度必须为数字!</source>
        <translation>The picture height must be a number!</translation>
    </message>
    <message>
        <source>压缩失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>已保留原文件</source>
        <translation>Original kept</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>压缩完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>反馈内容不能为空!</source>
        <translation>Please write your feedback!</translation>
    </message>
    <message>
        <source>联系方式不能为空!</source>
        <translation>Please give a contact!</translation>
    </message>
    <message>
        <source>请先登录后进行反馈!</source>
        <translation>Please sign in before sending feedback!</translation>
    </message>
    <message>
        <source>反馈信息已提交!</source>
        <translation>Your feedback was sent!</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>网络错误!</source>
        <translation>Network error!</translation>
    </message>
    <message>
        <source>网络异常,请稍后重试!</source>
        <translation>Network problem, please try again later!</translation>
    </message>
    <message>
        <source>没有发现新版本!</source>
        <translation>No new version found!</translation>
    </message>
    <message>
        <source>升级失败,程序可能损坏!</source>
        <translation>The update failed; the program may be damaged!</translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>no permission to read the file or to write into the output folder</source>
        <translation>no permission to read the file or to write into the output folder</translation>
    </message>
    <message>
        <source>the file is damaged, incomplete or not a video</source>
        <translation>the file is damaged, incomplete or not a video</translation>
    </message>
    <message>
        <source>the file or the output folder is no longer there</source>
        <translation>the file or the output folder is no longer there</translation>
    </message>
    <message>
        <source>stopped before it was finished</source>
        <translation>stopped before it was finished</translation>
    </message>
    <message>
        <source>the video encoder (ffmpeg) could not be started</source>
        <translation>the video encoder (ffmpeg) could not be started</translation>
    </message>
    <message>
        <source>the file is no longer in the list</source>
        <translation>the file is no longer in the list</translation>
    </message>
    <message>
        <source>the video encoder stopped unexpectedly</source>
        <translation>the video encoder stopped unexpectedly</translation>
    </message>
    <message>
        <source>the result could not be written into the output folder</source>
        <translation>the result could not be written into the output folder</translation>
    </message>
    <message>
        <source>the video encoder wrote no playable video</source>
        <translation>the video encoder wrote no playable video</translation>
    </message>
    <message>
        <source>the video encoder could not convert this file</source>
        <translation>the video encoder could not convert this file</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete</source>
        <translation>the picture is damaged or incomplete</translation>
    </message>
    <message>
        <source>the file is not the picture its name says</source>
        <translation>the file is not the picture its name says</translation>
    </message>
    <message>
        <source>the picture is too large</source>
        <translation>the picture is too large</translation>
    </message>
    <message>
        <source>the picture could not be compressed</source>
        <translation>the picture could not be compressed</translation>
    </message>
    <message>
        <source>普通压缩</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>深度压缩</source>
        <translation>Deep</translation>
    </message>
    <message>
        <source>极限压缩</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>保持原格式</source>
        <translation>Keep original format</translation>
    </message>
    <message>
        <source>最快</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>均衡模式</source>
        <translation>Balanced mode</translation>
    </message>
    <message>
        <source>更小(较慢)</source>
        <translation>Smaller (slower)</translation>
    </message>
    <message>
        <source>AV1 cannot be written into MOV: choose MP4 or MKV, or H.264 or H.265</source>
        <translation>AV1 cannot be written into MOV: choose MP4 or MKV, or H.264 or H.265</translation>
    </message>
    <message>
        <source>the video encoder stopped responding and was ended</source>
        <translation>the video encoder stopped responding and was ended</translation>
    </message>
    <message>
        <source>AV1 needs a frame of at least 64x64 pixels: choose H.264 or H.265 for this file</source>
        <translation>AV1 needs a frame of at least 64x64 pixels: choose H.264 or H.265 for this file</translation>
    </message>
    <message>
        <source>this ffmpeg has no H.265 encoder (libx265): choose H.264 in the settings</source>
        <translation>this ffmpeg has no H.265 encoder (libx265): choose H.264 in the settings</translation>
    </message>
    <message>
        <source>this ffmpeg has no AV1 encoder (libsvtav1): choose H.264 in the settings</source>
        <translation>this ffmpeg has no AV1 encoder (libsvtav1): choose H.264 in the settings</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>,请手动打开:</source>
        <translation>, please open it yourself:</translation>
    </message>
</context>
<context>
    <name>FileListScan</name>
    <message>
        <source>视频文件(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)</source>
        <translation>Video files(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)</translation>
    </message>
    <message>
        <source>选择视频存放目录</source>
        <translation>Choose the folder of the videos</translation>
    </message>
    <message>
        <source>选择图片存放目录</source>
        <translation>Choose the folder of the pictures</translation>
    </message>
    <message>
        <source>支持图片格式(*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif)</source>
        <translation>Supported pictures(*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif)</translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>无法打开文件夹</source>
        <translation>Cannot open the folder</translation>
    </message>
</context>
<context>
    <name>ImageList</name>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>请先添加文件!</source>
        <translation>Please add files first!</translation>
    </message>
    <message>
        <source>压 缩</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>文件正在压缩中,不能删除!</source>
        <translation>The file is being compressed and cannot be deleted!</translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation>Compressing</translation>
    </message>
    <message>
        <source>压缩中</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>正在添加文件…</source>
        <translation>Adding files…</translation>
    </message>
</context>
<context>
    <name>MainWnd</name>
    <message>
        <source>正在压缩中,确定要退出吗?</source>
        <translation>Compression is running. Quit anyway?</translation>
    </message>
    <message>
        <source>以下文件不是支持的视频或图片,已忽略:</source>
        <translation>These files are not supported videos or pictures and were left out:</translation>
    </message>
    <message>
        <source>等 %1 个文件</source>
        <translation>and %1 more files</translation>
    </message>
    <message>
        <source>正在添加文件…</source>
        <translation>Adding files…</translation>
    </message>
</context>
<context>
    <name>SetingDialog</name>
    <message>
        <source>选择视频目制存放目录</source>
        <translation>Choose the output folder</translation>
    </message>
    <message>
        <source>该目录没有写入权限!</source>
        <translation>This folder cannot be written to!</translation>
    </message>
    <message>
        <source>该目录路径无法保存,请选择其他目录!</source>
        <translation>This folder cannot be used, please choose another one!</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>GIF 抽帧</source>
        <translation>Drop GIF frames</translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>体积最小</source>
        <translation>Smallest size</translation>
    </message>
    <message>
        <source>使用中遇到问题?</source>
        <translation>Having trouble?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保持原分辨率</source>
        <translation>Keep original resolution</translation>
    </message>
    <message>
        <source>保持原格式</source>
        <translation>Keep original format</translation>
    </message>
    <message>
        <source>保留原文件的修改时间</source>
        <translation>Keep the original&apos;s modification time</translation>
    </message>
    <message>
        <source>停止全部</source>
        <translation>Stop all</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>全部压缩</source>
        <translation>Compress all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭主窗口时</source>
        <translation>When the main window closes</translation>
    </message>
    <message>
        <source>兼顾画质与体积</source>
        <translation>Balance quality and size</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>勾选后按滑块的数值压缩全部视频</source>
        <translation>When ticked, all videos are compressed at the slider&apos;s value</translation>
    </message>
    <message>
        <source>升级下载</source>
        <translation>Downloading update</translation>
    </message>
    <message>
        <source>单声道 (1 声道)</source>
        <translation>Mono (1 channel)</translation>
    </message>
    <message>
        <source>单独设置过参数的文件使用它自己的参数</source>
        <translation>A file with its own parameters uses them</translation>
    </message>
    <message>
        <source>压 缩</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>压缩后</source>
        <translation>Compressed</translation>
    </message>
    <message>
        <source>压缩后比原文件大时保留原文件</source>
        <translation>Keep the original when the result is larger</translation>
    </message>
    <message>
        <source>压缩后的文件保存在这个文件夹中</source>
        <translation>Compressed files are saved in this folder</translation>
    </message>
    <message>
        <source>压缩失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>压缩强度</source>
        <translation>Compression level</translation>
    </message>
    <message>
        <source>压缩结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>原始尺寸</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>参</source>
        <translation>P</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>反馈内容</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取消压缩</source>
        <translation>Cancel compression</translation>
    </message>
    <message>
        <source>只对这个文件生效</source>
        <translation>Applies to this file only</translation>
    </message>
    <message>
        <source>可一次添加整个文件夹中的图片</source>
        <translation>Adds all pictures of a folder at once</translation>
    </message>
    <message>
        <source>可一次添加整个文件夹中的视频</source>
        <translation>Adds all videos of a folder at once</translation>
    </message>
    <message>
        <source>图片压缩</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>均衡模式</source>
        <translation>Balanced mode</translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>声道</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>意见反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>或</source>
        <translation>or</translation>
    </message>
    <message>
        <source>打开主界面</source>
        <translation>Open main window</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>打开输出目录</source>
        <translation>Open output folder</translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation>Send feedback</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>支持 JPG、PNG、GIF、BMP 格式</source>
        <translation>JPG, PNG, GIF and BMP are supported</translation>
    </message>
    <message>
        <source>支持 MP4、FLV、MOV、MKV、AVI、WMV 等格式</source>
        <translation>MP4, FLV, MOV, MKV, AVI, WMV and more are supported</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>普通压缩</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>更多操作</source>
        <translation>More actions</translation>
    </message>
    <message>
        <source>更改目录</source>
        <translation>Change folder</translation>
    </message>
    <message>
        <source>更新内容</source>
        <translation>What&apos;s new</translation>
    </message>
    <message>
        <source>最小化到托盘,不退出程序</source>
        <translation>Minimize to the tray, keep running</translation>
    </message>
    <message>
        <source>极限压缩</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>查看帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>正在下载新版本安装包,请稍候...</source>
        <translation>Downloading the new version&apos;s installer, please wait...</translation>
    </message>
    <message>
        <source>此文件使用单独设置的参数</source>
        <translation>This file uses its own parameters</translation>
    </message>
    <message>
        <source>每 2 帧抽 1 帧</source>
        <translation>Drop 1 of every 2 frames</translation>
    </message>
    <message>
        <source>每 3 帧抽 1 帧</source>
        <translation>Drop 1 of every 3 frames</translation>
    </message>
    <message>
        <source>每 4 帧抽 1 帧</source>
        <translation>Drop 1 of every 4 frames</translation>
    </message>
    <message>
        <source>每 5 帧抽 1 帧</source>
        <translation>Drop 1 of every 5 frames</translation>
    </message>
    <message>
        <source>每 6 帧抽 1 帧</source>
        <translation>Drop 1 of every 6 frames</translation>
    </message>
    <message>
        <source>比特率</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>深度压缩</source>
        <translation>Deep</translation>
    </message>
    <message>
        <source>添加整个文件夹</source>
        <translation>Add a whole folder</translation>
    </message>
    <message>
        <source>添加文件夹</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>点击添加图片</source>
        <translation>Click to add pictures</translation>
    </message>
    <message>
        <source>点击添加视频文件</source>
        <translation>Click to add video files</translation>
    </message>
    <message>
        <source>画质优先</source>
        <translation>Quality first</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>立体声 (2 声道)</source>
        <translation>Stereo (2 channels)</translation>
    </message>
    <message>
        <source>立即升级</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>编码更慢，同等体积下画质更好</source>
        <translation>Slower encoding, better quality at the same size</translation>
    </message>
    <message>
        <source>缩放比例</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>自定义尺寸</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>自定义质量</source>
        <translation>Custom quality</translation>
    </message>
    <message>
        <source>视频 · 图片 一键压缩</source>
        <translation>Videos · pictures, compressed in one click</translation>
    </message>
    <message>
        <source>视频压缩</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>视频压缩的音频参数</source>
        <translation>Audio of compressed videos</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>设置修改后立即生效</source>
        <translation>Changes take effect at once</translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation>Output format</translation>
    </message>
    <message>
        <source>输出目录</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>采样率</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>重新压缩</source>
        <translation>Compress again</translation>
    </message>
    <message>
        <source>音频设置</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>＋ 添加图片</source>
        <translation>+ Add pictures</translation>
    </message>
    <message>
        <source>＋ 添加视频</source>
        <translation>+ Add videos</translation>
    </message>
    <message>
        <source>AV1 不能保存为 MOV 格式</source>
        <translation>AV1 cannot be saved as MOV</translation>
    </message>
    <message>
        <source>FLV 格式始终使用 H.264</source>
        <translation>FLV always uses H.264</translation>
    </message>
    <message>
        <source>主窗口勾选“均衡模式”时,“最快”也按均衡模式编码</source>
        <translation>“Balanced mode” in the main window makes “Fastest” balanced</translation>
    </message>
    <message>
        <source>编码器</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>编码越慢,同样画质下文件越小</source>
        <translation>A slower encoding makes a smaller file at the same quality</translation>
    </message>
    <message>
        <source>编码速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>视频编码</source>
        <translation>Video encoding</translation>
    </message>
    <message>
        <source>视频设置</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>比 JPG 更小，保留透明；较新的看图程序才能打开</source>
        <translation>Smaller than JPG, keeps transparency; opens in newer picture viewers only</translation>
    </message>
    <message>
        <source>通常最小，保留透明；较新的看图程序才能打开</source>
        <translation>Usually the smallest, keeps transparency; opens in newer picture viewers only</translation>
    </message>
</context>
<context>
    <name>VideoList</name>
    <message>
        <source>请先添加要压缩的文件!</source>
        <translation>Please add the files to compress first!</translation>
    </message>
    <message>
        <source>文件正在压缩中,不能删除!</source>
        <translation>The file is being compressed and cannot be deleted!</translation>
    </message>
    <message>
        <source>正在添加文件…</source>
        <translation>Adding files…</translation>
    </message>
    <message>
        <source>正在读取时长,还剩 %1 个</source>
        <translation>Reading durations, %1 to go</translation>
    </message>
</context>
<context>
    <name>VideoRow</name>
    <message>
        <source>压 缩</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>等待中</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>压缩中</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>压缩完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>已保留原文件</source>
        <translation>Original kept</translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>无法打开网页</source>
        <translation>Cannot open the web page</translation>
    </message>
</context>
</TS>
