<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) TV</title>
<link rel="stylesheet" href="/common/portal.css">
<link rel="stylesheet" href="/common/film.css">
<script src="/common/catalogue.js"></script>
<script>
// The live TV page (page kind 1) of the programme "mpath" (or "num" for a remote start).
function GetWebPage0() { return 1; }
var programme = ztItem(ztQuery("mpath") || ztQuery("num"));
clipTitle = (programme ? programme.title : "진타로 TV") + " (tvtype " + ztQuery("tvtype") + ")";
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
