<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>BatchSummary</name>
    <message>
        <source>节省 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已完成 %1 / %2 · %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成 %1 个，失败 %2 个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>，保留原文件 %1 个</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core</name>
    <message>
        <source>请输入图片的宽度!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片宽度必须为数字!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请输入图片的高度!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片高度必须为数字!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保留原文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反馈内容不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联系方式不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先登录后进行反馈!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反馈信息已提交!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络错误!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络异常,请稍后重试!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有发现新版本!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级失败,程序可能损坏!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no space left on the disk</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>no permission to read the file or to write into the output folder</source>
        <translation>没有读取该文件或写入输出目录的权限</translation>
    </message>
    <message>
        <source>the file is damaged, incomplete or not a video</source>
        <translation>文件已损坏、不完整或不是视频</translation>
    </message>
    <message>
        <source>the file or the output folder is no longer there</source>
        <translation>文件或输出目录已不存在</translation>
    </message>
    <message>
        <source>stopped before it was finished</source>
        <translation>压缩未完成即被停止</translation>
    </message>
    <message>
        <source>the video encoder (ffmpeg) could not be started</source>
        <translation>无法启动视频编码器 (ffmpeg)</translation>
    </message>
    <message>
        <source>the file is no longer in the list</source>
        <translation>文件已不在列表中</translation>
    </message>
    <message>
        <source>the video encoder stopped unexpectedly</source>
        <translation>视频编码器意外退出</translation>
    </message>
    <message>
        <source>the result could not be written into the output folder</source>
        <translation>无法将结果写入输出目录</translation>
    </message>
    <message>
        <source>the video encoder wrote no playable video</source>
        <translation>视频编码器没有生成可播放的视频</translation>
    </message>
    <message>
        <source>the video encoder could not convert this file</source>
        <translation>视频编码器无法转换此文件</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete</source>
        <translation>图片已损坏或不完整</translation>
    </message>
    <message>
        <source>the file is not the picture its name says</source>
        <translation>文件内容与其扩展名不符</translation>
    </message>
    <message>
        <source>the picture is too large</source>
        <translation>图片太大</translation>
    </message>
    <message>
        <source>the picture could not be compressed</source>
        <translation>图片无法压缩</translation>
    </message>
    <message>
        <source>普通压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>深度压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>极限压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保持原格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最快</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>均衡模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更小(较慢)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AV1 cannot be written into MOV: choose MP4 or MKV, or H.264 or H.265</source>
        <translation>AV1 不能写入 MOV 格式:请选择 MP4 或 MKV,或改用 H.264 或 H.265</translation>
    </message>
    <message>
        <source>the video encoder stopped responding and was ended</source>
        <translation>视频编码器长时间无响应,已停止</translation>
    </message>
    <message>
        <source>AV1 needs a frame of at least 64x64 pixels: choose H.264 or H.265 for this file</source>
        <translation>AV1 要求画面至少 64x64 像素:请为这个文件选择 H.264 或 H.265</translation>
    </message>
    <message>
        <source>this ffmpeg has no H.265 encoder (libx265): choose H.264 in the settings</source>
        <translation>这个 ffmpeg 没有 H.265 编码器 (libx265):请在设置中选择 H.264</translation>
    </message>
    <message>
        <source>this ffmpeg has no AV1 encoder (libsvtav1): choose H.264 in the settings</source>
        <translation>这个 ffmpeg 没有 AV1 编码器 (libsvtav1):请在设置中选择 H.264</translation>
    </message>
</context>
<context>
    <name>DesktopOpener</name>
    <message>
        <source>,请手动打开:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileListScan</name>
    <message>
        <source>视频文件(*.mp4;*.flv;*.wmv;*.avi;*.mov;*.mkv;*.m4v;*.f4v;*.ts;*.mts;*.rm;*.rmvb;*.m3u8;*.webm;*.mpg;*.mpeg;*.asf;*.dat;*.3gp;*.3g2;*.vob;*.ogv;*.divx;*.mxf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择视频存放目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支持图片格式(*.bmp;*.jpg;*.jpeg;*.jpe;*.png;*.gif;*.webp;*.avif;*.heic;*.heif)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择图片存放目录</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderOpener</name>
    <message>
        <source>无法打开文件夹</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageList</name>
    <message>
        <source>正在添加文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压 缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件正在压缩中,不能删除!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩中</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWnd</name>
    <message>
        <source>正在压缩中,确定要退出吗?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在添加文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以下文件不是支持的视频或图片,已忽略:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等 %1 个文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetingDialog</name>
    <message>
        <source>选择视频目制存放目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该目录没有写入权限!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该目录路径无法保存,请选择其他目录!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>GIF 抽帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>以后再说</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>体积最小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>使用中遇到问题?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保持原分辨率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保持原格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保留原文件的修改时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止全部</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全选</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全部压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关闭主窗口时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兼顾画质与体积</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>删除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>勾选后按滑块的数值压缩全部视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级下载</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单声道 (1 声道)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单独设置过参数的文件使用它自己的参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压 缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩后</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩后比原文件大时保留原文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩后的文件保存在这个文件夹中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩强度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原始尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>反馈内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发现新版本</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只对这个文件生效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可一次添加整个文件夹中的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>可一次添加整个文件夹中的视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>均衡模式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基本设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>声道</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>意见反馈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>或</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开主界面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开输出目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提交反馈</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支持 JPG、PNG、GIF、BMP 格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支持 MP4、FLV、MOV、MKV、AVI、WMV 等格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>普通压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更多操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更改目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>更新内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最小化到托盘,不退出程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>极限压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看帮助</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载新版本安装包,请稍候...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>此文件使用单独设置的参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每 2 帧抽 1 帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每 3 帧抽 1 帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每 4 帧抽 1 帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每 5 帧抽 1 帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>每 6 帧抽 1 帧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比特率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>深度压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加整个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>添加文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击添加图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击添加视频文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画质优先</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>立体声 (2 声道)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>立即升级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码更慢，同等体积下画质更好</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩放比例</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>联系方式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义尺寸</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自定义质量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频 · 图片 一键压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频压缩的音频参数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置修改后立即生效</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>输出目录</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>进度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>采样率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重新压缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>音频设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>＋ 添加图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>＋ 添加视频</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AV1 不能保存为 MOV 格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLV 格式始终使用 H.264</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主窗口勾选“均衡模式”时,“最快”也按均衡模式编码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码越慢,同样画质下文件越小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编码速度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频编码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>视频设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>比 JPG 更小，保留透明；较新的看图程序才能打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常最小，保留透明；较新的看图程序才能打开</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoList</name>
    <message>
        <source>正在添加文件…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在读取时长,还剩 %1 个</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请先添加要压缩的文件!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件正在压缩中,不能删除!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoRow</name>
    <message>
        <source>压 缩</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>等待中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩中</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>压缩完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已保留原文件</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>无法打开网页</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
