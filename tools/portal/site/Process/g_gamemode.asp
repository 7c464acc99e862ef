<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 게임</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/catalogue.js"></script>
<script src="/common/mode_page.js"></script>
<script src="/common/mode_game.js"></script>
</head>
<body onload="start()">
<div class="panel">
  <div class="box">
    <h2 id="title"></h2>
    <ul class="menu" id="menu"></ul>
  </div>
</div>
</body>
</html>
