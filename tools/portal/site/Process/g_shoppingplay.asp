<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 쇼핑</title>
<link rel="stylesheet" href="/common/portal.css">
<link rel="stylesheet" href="/common/film.css">
<script src="/common/catalogue.js"></script>
<script>
// The shopping page (page kind 5) of the goods "mpath".
function GetWebPage0() { return 5; }
var goods = ztItem(ztQuery("mpath"));
clipTitle = "쇼핑 · " + (goods ? goods.title : ztQuery("mpath"));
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
