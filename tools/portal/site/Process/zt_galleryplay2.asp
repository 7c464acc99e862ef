<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 갤러리 2</title>
<link rel="stylesheet" href="/common/portal.css">
<link rel="stylesheet" href="/common/film.css">
<script src="/common/catalogue.js"></script>
<script>
// The second gallery page (page kind 7) of the album "num".
function GetWebPage0() { return 7; }
var album = ztItem(ztQuery("num"));
clipTitle = "갤러리 2 · " + (album ? album.title : ztQuery("num"));
</script>
<script src="/common/clip_page.js"></script>
</head>
<body>
<div class="film">
  <video id="clip" playsinline></video>
  <div id="info"><span id="clip-title"></span></div>
</div>
</body>
</html>
